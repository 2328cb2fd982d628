"""On a desktop screen the window starts whole, frame and bottom keys included.

    window_fits_a_desktop_screen.py BUILD_DIR SCREENSHOT_DIR TOOLS_DIR
"""
# desktop: --size 1280x800 --wm openbox
import os
import subprocess
import sys
import time

build, shots, tools = sys.argv[1:4]
sys.path.insert(0, tools)
import a11y  # noqa: E402
import pyatspi  # noqa: E402

SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 800

program = subprocess.Popen([os.path.join(build, "app", "fendrix-expense")])
try:
    a11y.wait_for("push button", "Menu", timeout=30)
    time.sleep(1)  # the window manager may place the frame after the first paint
    a11y.shot(os.path.join(shots, "journey-desktop-start.png"))
    for name in ("Quit", "Menu", "Filter", "Sort"):
        e = a11y.wait_for("push button", name).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        assert 0 <= e.x and e.x + e.width <= SCREEN_WIDTH, f'"{name}" runs off the screen sideways: {e.x}+{e.width}'
        assert 0 <= e.y and e.y + e.height <= SCREEN_HEIGHT, f'"{name}" starts off the screen: {e.y}+{e.height}'
    a11y.tap("push button", "Quit")
    program.wait(timeout=20)
finally:
    if program.poll() is None:
        program.kill()
print("1 passed, 0 failed")
