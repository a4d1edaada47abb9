#!/usr/bin/env python3
"""hold-port.py PORT MODE READYFILE [BELOW]: holds 127.0.0.1:PORT until killed, as MODE says:
client  the local end of a connection to a listener of its own, as the kernel hands a port of
        its outgoing range to any program that connects somewhere;
listen  a server's listening socket.
With BELOW, the first port from PORT up (below BELOW) that it can hold: choosing the port and
holding it are one step, so another program cannot take it in between.
Writes the port held to READYFILE once it is held."""
import os
import signal
import socket
import sys

port, mode, ready = int(sys.argv[1]), sys.argv[2], sys.argv[3]
below = int(sys.argv[4]) if len(sys.argv) > 4 else port + 1
if mode not in ("client", "listen"):
    sys.exit("unknown mode " + mode)


def hold(p):
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", p))
    except OSError:
        s.close()
        if p + 1 >= below:
            raise
        return None
    if mode == "listen":
        s.listen()
        return [s]
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen()
    s.connect(listener.getsockname())
    return [listener, s, listener.accept()[0]]


held = None
while held is None:
    held = hold(port)
    if held is None:
        port += 1
with open(ready + ".part", "w") as f:
    f.write("%d\n" % port)
os.rename(ready + ".part", ready)
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
signal.pause()
