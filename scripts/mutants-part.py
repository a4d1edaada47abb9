#!/usr/bin/env python3
"""Runs the mutants tool on one part of its seeded sample: `mutants-part.py I/N ARGS...` draws the
sample ARGS give (the same for the same seed), keeps every N-th mutant from the I-th, and runs
those. The N parts together are the whole sample, so a sample too long for one run can be shared
among parallel runs (each with its own --work and its own cluster)."""
import os
import sys

part, args = sys.argv[1], sys.argv[2:]
i, n = (int(x) for x in part.split('/'))
if not 1 <= i <= n:
    sys.exit('part I/N with 1 <= I <= N')
tool = os.environ.get('MUTANTS_TOOL') or os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                     '..', '..', 'shared', 'tools', 'mutants', 'mutants.py')
sys.path.insert(0, os.path.dirname(os.path.abspath(tool)))
import mutants  # noqa: E402

whole = mutants.select
mutants.select = lambda a, repo: whole(a, repo)[i - 1::n]
sys.argv = [tool] + args
mutants.main()
