#!/usr/bin/python3
"""Works the program through its menus, round after round, while another program writes the
same data folder: File > Import of a new text file of links, Tools > Validate All Links, and an
edit of one location through "Edit Location" from Browse Locations (found with the browser's
search field). Every message the program shows is written down and answered; when the time is
up the program leaves through File > Exit.

The log (LOG) is made once the program's frame and browser are up, and gets one line per outcome, tab-separated:
  imported ROUND COUNT      an import's "Complete" message (the file held ROUND's links)
  edited LOCATION DESCRIPTION  an edit whose form closed without a message
  refused LOCATION TITLE TEXT  an edit refused with a message (the form then cancelled)
  validated                 a validation run that ended
  message TITLE TEXT        any other message the program showed

Usage: gui_beside_cli.py SECONDS IMPORT_FILE LINK_BASE LOG PROGRAM [ARG...]
The import file is written before each import with 10 links under LINK_BASE/gui/ROUND/.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import command_walk as cw  # noqa: E402
from command_walk import Gone, Stop  # noqa: E402

from gi.repository import GLib  # noqa: E402

# How long one step (an import, a validation, an edit) may take on a slow machine.
STEP_SECONDS = 90
LINKS_PER_IMPORT = 10
EDITED_WORD = "guiedited"


class Driver:
    def __init__(self, walker, import_file, link_base, log):
        self.w, self.import_file, self.link_base = walker, import_file, link_base
        self.log = open(log, "w", buffering=1)

    def note(self, *fields):
        self.log.write("\t".join(str(f).replace("\t", " ").replace("\n", " ")
                                 for f in fields) + "\n")

    # --- windows and messages ---------------------------------------------------

    def window(self, title):
        return next((w for w in self.w.windows() if w.name() == title), None)

    def wait_window(self, title, seconds=STEP_SECONDS):
        return self.w._wait_for(lambda: self.window(title), seconds, f"the window \"{title}\"")

    def alerts(self):
        return [w for w in self.w.windows() if w.role().startswith("alert")]

    def message_text(self, box):
        labels = box.find_all(lambda n: n.role() == "label")
        return " ".join(n for n in (label.name() for label in labels) if n)

    def answer(self, box, answers=("OK", "Yes")):
        """Notes the message, answers it with the first of `answers` it offers; its text."""
        title, text = box.name(), self.message_text(box)
        for name in answers:
            b = self.w.button(box, name)
            if b is not None:
                b.act("Press")
                break
        else:
            raise Stop(f"the message \"{title}\" ({text}) offers none of {answers}")
        if not self.w.wait_closed(box, 15):
            raise Stop(f"the message \"{title}\" did not close")
        cw.say(f"    message \"{title}\": {text}")
        return title, text

    def settle(self, done, seconds=STEP_SECONDS, on_message=None):
        """Answers the messages that come until done() holds; each goes to on_message (which
        may return True when it was the one awaited) or is noted as a message."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.w.check()
            try:
                for box in self.alerts():
                    title, text = self.answer(box)
                    if not (on_message and on_message(title, text)):
                        self.note("message", title, text)
                if done():
                    return
            except Gone:  # a window closed while it was looked at: look again
                pass
            time.sleep(0.1)
        raise Stop(f"the step did not end within {seconds} s")

    def running_job(self):
        return any(w.find_all(lambda n: n.role() == "progress bar") for w in self.w.windows()
                   if not w.role().startswith("alert") and w != self.w.frame)

    def field_text(self, window, name):
        fields = window.find_all(lambda n: n.role() == "text" and n.name() == name, skip=set())
        if not fields:
            raise Stop(f"\"{window.name()}\" has no field {name}")
        return fields[0]._call("org.a11y.atspi.Text", "GetText", GLib.Variant("(ii)", (0, -1)))[0]

    def menu_item(self, top_name, item_name):
        bar = next(c for c in self.w.frame.children() if c.role() == "menu bar")
        top = next(t for t in bar.children() if t.name() == top_name)
        for label, item in self.w.menu_items(top, top_name):
            if label == f"{top_name} > {item_name}":
                return item
        raise Stop(f"no enabled menu item {top_name} > {item_name}")

    # --- the three commands -----------------------------------------------------

    def import_round(self, round_no):
        self.w.step = f"round {round_no}: File > Import"
        with open(self.import_file, "w") as f:
            for k in range(LINKS_PER_IMPORT):
                f.write(f"{self.link_base}/gui/{round_no}/{k} link {k} of round {round_no}\n")
        self.menu_item("File", "Import").act("Press")
        dialog = self.wait_window("Import")
        self.w.button(dialog, "OK").act("Press")
        ended = []

        def complete(title, text):
            if title == "Complete" and "URL(s) imported" in text:
                self.note("imported", round_no, text.split()[0])
                ended.append(True)
                return True
            ended.append(False)  # a refusal ends the run too
            return False

        self.settle(lambda: ended and not self.running_job(), on_message=complete)
        b = self.w.button(dialog, "Cancel")
        if b is not None and dialog.exists():
            b.act("Press")
            if not self.w.wait_closed(dialog, 15):
                raise Stop("the Import window did not close")

    def validation_round(self, round_no):
        self.w.step = f"round {round_no}: Tools > Validate All Links"
        self.menu_item("Tools", "Validate All Links").act("Press")
        asked = []

        def question(title, text):
            if "Do you wish to proceed?" in text:
                asked.append(time.time())
                return True
            return False

        self.settle(lambda: asked, on_message=question)
        # The run's window opens once the question is answered and closes at the run's end.
        time.sleep(0.5)
        self.settle(lambda: not self.running_job())
        changes = self.window("Changed Since the Last Validation")
        if changes is not None:
            self.w.close(changes, "the validation's changes")
        self.note("validated")

    def edit_round(self, round_no):
        self.w.step = f"round {round_no}: Browse Locations > Edit"
        browser = self.window(cw.LOCATIONS_BROWSER)
        if browser is None:
            self.menu_item("Browse", "Locations").act("Press")
            browser = self.wait_window(cw.LOCATIONS_BROWSER)
        # The search field leaves the one location described with the word; a click on its
        # row makes it the current one.
        search = browser.find_all(lambda n: n.role() == "text", skip=set())
        if not search:
            raise Stop("the browser has no search field")
        search[0]._call("org.a11y.atspi.EditableText", "SetTextContents",
                        GLib.Variant("(s)", (EDITED_WORD,)))
        self.w._wait_for(lambda: browser.find_all(
            lambda n: n.role() == "label" and n.name().startswith("1 of ")), 30,
            "the one location found by the search")
        table = browser.find_all(lambda n: n.role() == "table", skip=set())[0]
        cells = self.w._wait_for(lambda: [c for c in table.children() if c.role() == "cell"], 30,
                                 "the row of the location found")
        x, y, width, height = cells[1].extents() if len(cells) > 1 else cells[0].extents()
        subprocess.run(["xdotool", "mousemove", str(x + min(width // 2, 20)), str(y + height // 2),
                        "sleep", "0.1", "click", "1"], check=False)
        time.sleep(0.3)
        edit = self.w.button(browser, "Edit")
        if edit is None:
            raise Stop("the browser's Edit button is not usable")
        edit.act("Press")
        form = self.wait_window("Edit Location", 30)
        fields = form.find_all(lambda n: n.role() == "text" and n.name() == "Description:",
                               skip=set())
        if not fields:
            raise Stop("the form has no Description field")
        location = self.field_text(form, "Location:")
        description = f"{EDITED_WORD} {round_no}"
        fields[0]._call("org.a11y.atspi.EditableText", "SetTextContents",
                        GLib.Variant("(s)", (description,)))
        time.sleep(0.2)
        self.w.button(form, "OK").act("Press")
        refused = []

        def refusal(title, text):
            refused.append((title, text))
            return True

        # A refused save leaves the form open (after its message); it is cancelled then.
        self.settle(lambda: not form.exists() or refused, on_message=refusal)
        if refused:
            self.note("refused", location, *refused[0])
            if form.exists():
                self.w.close(form, "the refused edit")
        else:
            self.note("edited", location, description)


def main():
    if len(sys.argv) < 6:
        print(__doc__, file=sys.stderr)
        return 2
    seconds, import_file, link_base, log = float(sys.argv[1]), *sys.argv[2:5]
    walker = None
    try:
        walker = cw.Walker(sys.argv[5:])
        walker._wait_for(
            lambda: next((w for w in walker.windows() if w.name() == cw.LOCATIONS_BROWSER),
                         None), 60, f"the \"{cw.LOCATIONS_BROWSER}\" window after start-up")
        # The log is made once the program is up: the other program's loop starts then.
        driver = Driver(walker, import_file, link_base, log)
        end = time.time() + seconds
        round_no = 0
        while time.time() < end:
            round_no += 1
            cw.say(f"round {round_no}")
            driver.import_round(round_no)
            driver.edit_round(round_no)
            driver.validation_round(round_no)
        walker.leave(driver.menu_item("File", "Exit"))
        cw.say(f"{round_no} rounds done; the program ended normally")
    except (Stop, Gone) as e:
        return cw.report_stop(walker, e)
    return 0


if __name__ == "__main__":
    sys.exit(main())
