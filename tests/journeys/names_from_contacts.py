"""Names from the address book put into a new expense's description, through the real window.

Run inside the throw-away desktop (tests/journeys/run): the sample address book of the tests
is copied where the program looks for contacts, the description is held until its menu
opens, two people are checked in the "Contacts" list with the real pointer, and the stored
description is read back with fendrix-cli.

    names_from_contacts.py BUILD_DIR SCREENSHOT_DIR TOOLS_DIR
"""
import os
import shutil
import subprocess
import sys
import time

build, shots, tools = sys.argv[1:4]
sys.path.insert(0, tools)
import a11y  # noqa: E402
import pyatspi  # noqa: E402

here = os.path.dirname(os.path.abspath(__file__))
data_home = os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
shutil.copytree(os.path.join(here, "..", "..", "mail", "tests", "data", "contacts"), os.path.join(data_home, "contacts"))


def shot(name):
    a11y.shot(os.path.join(shots, name))


def texts_of(node, found, depth=0):
    if node is None or depth > 16:
        return found
    if node.getRoleName() == "text" and node.getState().contains(pyatspi.STATE_SHOWING):
        found.append(node)
    for i in range(node.childCount):
        texts_of(node.getChildAtIndex(i), found, depth + 1)
    return found


def text(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def description(editor):
    # The description is the editor's one multi-line field; it has no label of its own yet.
    for node in texts_of(editor, []):
        if node.getState().contains(pyatspi.STATE_MULTI_LINE):
            return node
    raise AssertionError("the editor shows no description field")


def press_at(x, y, hold=0.05):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "mousedown", "1"], check=True)
    time.sleep(hold)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)
    time.sleep(0.3)


def check_row(dialog, name):
    row = a11y.find("list item", name, dialog)
    assert row is not None, f'the "Contacts" list shows no "{name}"'
    e = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # The check box sits at the row's left end.
    press_at(e.x + 10, e.y + e.height // 2)


program = subprocess.Popen([os.path.join(build, "app", "fendrix-expense")])
try:
    a11y.wait_for("push button", "Menu", timeout=30)
    a11y.tap("push button", "Menu")
    a11y.keys("Up", "Return")  # "New Expense", the menu's last item
    editor = a11y.wait_for("dialog", "Fendrix Expense", timeout=10)
    for key in ("1", "8"):
        a11y.tap("push button", key)

    field = description(editor)
    x, y = a11y.centre(field)
    press_at(x, y)  # a tap selects the whole "[no description]"
    # A second press this soon would be a double click, which selects a word instead.
    time.sleep(1.0)
    press_at(x, y, hold=1.0)  # a hold opens the menu on that selection
    shot("journey-contacts-menu.png")
    # The popup menu is not in the accessibility tree: its second item, with the keys.
    a11y.keys("Down", "Down", "Return")  # "Add names from contacts"
    picker = a11y.wait_for("dialog", "Contacts", timeout=10)
    a11y.wait_for("list item", "Bob Marsh", timeout=10)
    check_row(picker, "Dana Kim")
    check_row(picker, "Bob Marsh")
    shot("journey-contacts-checked.png")
    submit = a11y.find("push button", "Submit", picker)
    assert submit is not None, 'the "Contacts" list has no Submit key'
    press_at(*a11y.centre(submit))
    time.sleep(0.5)
    assert a11y.find("dialog", "Contacts") is None, 'the "Contacts" list is still open'
    got = text(description(editor))
    assert got == "Dana Kim; Bob Marsh", f'the description reads "{got}"'
    # Typing goes on after the names: they are not left selected for the next key to replace.
    a11y.type_text(" at the fair")
    shot("journey-contacts-inserted.png")
    got = text(description(editor))
    assert got == "Dana Kim; Bob Marsh at the fair", f'the description reads "{got}"'
    a11y.tap("push button", "Submit")
    time.sleep(1)
    a11y.tap("push button", "Quit")
    program.wait(timeout=20)
finally:
    if program.poll() is None:
        program.kill()

listing = subprocess.run([os.path.join(build, "cli", "fendrix-cli"), "list", "--filter", "all"],
                         check=True, capture_output=True, text=True).stdout
print(listing)
assert "Dana Kim; Bob Marsh at the fair" in listing, "the names were not stored in the description"
print("1 passed, 0 failed")
