"""Starts Orca for the test: Debian's /usr/bin/orca, but blind to other
Orca processes of the same user. The wrapper refuses to start beside them,
and its --replace kills them all, which on a shared machine would end other
people's screen readers. This one leaves them alone and is not seen by
theirs: its process is named python3, not orca.

Usage: python3 run_orca.py <orca's own arguments>
"""

import runpy
import sys

sys.argv[0] = "orca"
wrapper = runpy.run_path("/usr/bin/orca", run_name="orca_wrapper")
wrapper["main"].__globals__["otherOrcas"] = lambda: []
sys.exit(wrapper["main"]())
