"""A new expense typed with the on-screen keypad, through the real window and pointer.

Run inside the throw-away desktop (tests/journeys/run): the program is started as a user
starts it, every control is found by what a screen reader announces and tapped at its
centre with the real pointer, and the stored result is read back with fendrix-cli.

    new_expense_on_the_keypad.py BUILD_DIR SCREENSHOT_DIR TOOLS_DIR
"""
import os
import subprocess
import sys
import time

build, shots, tools = sys.argv[1:4]
sys.path.insert(0, tools)
import a11y  # noqa: E402


def shot(name):
    a11y.shot(os.path.join(shots, name))


program = subprocess.Popen([os.path.join(build, "app", "fendrix-expense")])
try:
    a11y.wait_for("push button", "Menu", timeout=30)
    a11y.tap("push button", "Menu")
    a11y.keys("Up", "Return")  # "New Expense", the menu's last item
    a11y.wait_for("push button", "Submit", timeout=10)
    shot("journey-editor-open.png")

    # The amount opens selected: the keys type over "0.00" rather than after it.
    for key in ("2", "5"):
        a11y.tap("push button", key)
    a11y.tap("text", "Vendor")
    a11y.keys("ctrl+a")
    a11y.type_text("Harbour Ferry")
    # Escape must not throw the edits away.
    a11y.keys("Escape")
    assert a11y.find("push button", "Submit") is not None, "Escape closed the editor"
    shot("journey-editor-filled.png")
    a11y.tap("push button", "Submit")
    time.sleep(1)
    shot("journey-list.png")
    a11y.tap("push button", "Quit")
    program.wait(timeout=20)
finally:
    if program.poll() is None:
        program.kill()

listing = subprocess.run([os.path.join(build, "cli", "fendrix-cli"), "list", "--filter", "all"],
                         check=True, capture_output=True, text=True).stdout
print(listing)
assert "Harbour Ferry" in listing, "the new expense was not stored"
assert "$25.00" in listing, "the keypad's amount was not stored as typed"
print("1 passed, 0 failed")
