"""A receipt recognised while its expense is open in the editor, through the real window.

The program is laid out as installed (bin/ and lib/fendrix-expense/), with the tests'
scanning service as its FDXService.DLL: a few seconds after start it finds the expense that
waits for recognition and sends a result. The user has opened that expense meanwhile, so the
editor first shows vendor, amount and date locked, then filled in and unlocked, with the
message; Submit stores them, as fendrix-cli reads back.

    receipt_recognised_in_the_open_editor.py BUILD_DIR SCREENSHOT_DIR TOOLS_DIR
"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import time

build, shots, tools = sys.argv[1:4]
sys.path.insert(0, tools)
import a11y  # noqa: E402

# Another day of this month than today, which the editor shows first: the list's stored filter
# ("This Month") keeps it.
TODAY = time.localtime()
RECOGNISED = time.localtime(time.time() + (-2 if TODAY.tm_mday > 2 else 1) * 86400)
RESULT = ("<ExpenseID>0</ExpenseID><ExpenseDate>%d/%d/%d</ExpenseDate>"
          "<ExpenseAmount>12.50</ExpenseAmount><ExpenseVendor>Cafe Rouge</ExpenseVendor>"
          % (RECOGNISED.tm_mon, RECOGNISED.tm_mday, RECOGNISED.tm_year))
FLAGS_OFFSET = 32  # the record's flags word; bit 0: the receipt waits for recognition


def shot(name):
    a11y.shot(os.path.join(shots, name))


def cli(*arguments):
    return subprocess.run([os.path.join(build, "cli", "fendrix-cli"), *arguments],
                          check=True, capture_output=True, text=True).stdout


def mark_pending(expense_id):
    data_home = os.environ.get("XDG_DATA_HOME") or os.path.expanduser("~/.local/share")
    path = os.path.join(data_home, "fendrix-expense", "Data", expense_id + ".xp2")
    with open(path, "r+b") as record:
        record.seek(FLAGS_OFFSET)
        flags = int.from_bytes(record.read(4), "little") | 1
        record.seek(FLAGS_OFFSET)
        record.write(flags.to_bytes(4, "little"))


def installed_program(root):
    os.makedirs(os.path.join(root, "bin"))
    os.makedirs(os.path.join(root, "lib", "fendrix-expense"))
    shutil.copy2(os.path.join(build, "app", "fendrix-expense"), os.path.join(root, "bin"))
    shutil.copy2(os.path.join(build, "sync", "tests", "services", "scanning", "FDXService.DLL"),
                 os.path.join(root, "lib", "fendrix-expense"))
    return os.path.join(root, "bin", "fendrix-expense")


mark_pending(cli("add", "--vendor", "Receipt", "--amount", "1").strip())
environment = dict(os.environ, FDX_TEST_SERVICE_RESULT=RESULT, FDX_TEST_SERVICE_DELAY_MS="5000")
installed = tempfile.mkdtemp(prefix="fendrix-installed-")
program = subprocess.Popen([installed_program(installed)], env=environment)
try:
    a11y.wait_for("push button", "Menu", timeout=30)
    # The splash screen goes first.
    time.sleep(2)
    # A row reads as vendor, amount and date.
    a11y.tap("list item", f"Receipt, $1.00, {datetime.date.today():%m/%d/%Y}")
    a11y.wait_for("push button", "Submit", timeout=10)
    shot("recognition-editor-waiting.png")

    a11y.wait_for("alert", "Message", timeout=20)
    shot("recognition-message.png")
    a11y.tap("push button", "OK")
    time.sleep(0.5)
    shot("recognition-editor-filled.png")
    a11y.tap("push button", "Submit")
    time.sleep(1)
    shot("recognition-list.png")
    assert a11y.find("list item", f"Cafe Rouge, $12.50, {time.strftime('%m/%d/%Y', RECOGNISED)}") is not None, \
        "the list does not show the recognised vendor"
    a11y.tap("push button", "Quit")
    program.wait(timeout=20)
finally:
    if program.poll() is None:
        program.kill()
    shutil.rmtree(installed, ignore_errors=True)

listing = cli("list", "--filter", "all")
print(listing)
assert "Cafe Rouge" in listing, "the recognised vendor was not stored"
assert "$12.50" in listing, "the recognised amount was not stored"
assert time.strftime("%m/%d/%Y", RECOGNISED) in listing, "the recognised date was not stored"
print("1 passed, 0 failed")
