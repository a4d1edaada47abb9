-- Extensions and settings every later file relies on. pgcrypto is the superuser's, in public
-- (made there by guard.sql, which refuses one of another role or elsewhere).
CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA public;

-- Whole rupiah, never negative, below 10^15; sums of it stay scale-0 numeric. Unconstrained
-- numeric, so that a fraction reaches the CHECK and is refused instead of being rounded.
CREATE DOMAIN d_rupiah AS numeric CHECK (VALUE >= 0 AND VALUE = trunc(VALUE) AND VALUE < 1e15);

-- Settings the database keeps for itself (the cipher key of encr/decr). Not readable by
-- client roles: the functions that need a value read it as their owner.
CREATE TABLE IF NOT EXISTS sys_setting (
    f_nama  text PRIMARY KEY,
    f_nilai text NOT NULL
);
REVOKE ALL ON sys_setting FROM PUBLIC;

-- A fresh key per database; a copy of the database (template) keeps the key of its original.
INSERT INTO sys_setting (f_nama, f_nilai)
VALUES ('encr_key', encode(gen_random_bytes(24), 'hex'))
ON CONFLICT (f_nama) DO NOTHING;
