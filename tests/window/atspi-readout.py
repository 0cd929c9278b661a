#!/usr/bin/python3
"""Over the accessibility bus, as a screen reader sees the program: switches
to the assembled view by its button, moves the slide by a tick with the
keyboard, and checks that the view's accessible name carries the read-out
before and after, and that the change is announced.
  atspi-readout.py WINDOW_ID
"""
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

BOUND_SECONDS = 30
VIEW_PREFIX = "組立図　"


def fail(message):
    print("atspi-readout: " + message, file=sys.stderr)
    sys.exit(1)


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def find(predicate):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() != "slide_rule":
            continue
        for node in walk(app):
            if predicate(node):
                return node
    return None


def wait_for(what, found):
    """Runs the bus's events until found() gives something, within the bound."""
    context = GLib.MainContext.default()
    timed_out = []
    timer = GLib.timeout_add_seconds(BOUND_SECONDS, lambda: timed_out.append(True) or False)
    while True:
        result = found()
        if result:
            GLib.source_remove(timer)
            return result
        if timed_out:
            fail(what)
        context.iteration(True)


def is_view(node):
    return (node.get_name() or "").startswith(VIEW_PREFIX)


def main():
    window = sys.argv[1]
    button = wait_for("no button 組立図 on the bus",
                      lambda: find(lambda n: n.get_role() in (Atspi.Role.PUSH_BUTTON, Atspi.Role.RADIO_BUTTON)
                                   and n.get_name() == "組立図"))
    announced = []
    listener = Atspi.EventListener.new(
        lambda event: announced.append(event.source.get_name() or "") if is_view(event.source) else None)
    listener.register("object:property-change:accessible-name")
    button.do_action(0)
    view = wait_for("the assembled view's name carries no read-out", lambda: find(is_view))
    before = view.get_name()
    if "本尺" not in before or "燃費" not in before:
        fail("the view's name is not the read-out: " + before)
    # One tick of the body scale, as a user moves the slide.
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    subprocess.run(["xdotool", "key", "--window", window, "shift+Right"], check=True)
    wait_for("no change of the view's name was announced", lambda: [a for a in announced if a != before])
    after = view.get_name()
    if after == before or not after.startswith(VIEW_PREFIX) or "本尺" not in after:
        fail("the view's name did not follow the slide: " + before + " / " + after)
    print("before: " + before)
    print("after:  " + after)


main()
