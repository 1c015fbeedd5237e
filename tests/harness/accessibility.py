# SPDX-License-Identifier: MIT
# A program read over AT-SPI, as a screen reader reads it.
import pyatspi

import desktop


def application(process):
    """The accessible application of a process, once it shows a window; it registers shortly
    after its window shows. A Qt program on a GTK desktop's theme loads GTK, which registers the
    process too, with nothing under it."""
    def registered():
        for candidate in pyatspi.Registry.getDesktop(0):
            if (candidate is not None and candidate.get_process_id() == process.pid
                    and candidate.childCount > 0):
                return candidate
        return None
    return desktop.wait_until(registered, f"process {process.pid} on the accessibility bus")


def walk(accessible):
    """The accessible and all below it."""
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def of_role(accessible, role):
    return [a for a in walk(accessible) if a.getRole() == role]


def describe(accessible):
    return f"[{accessible.getRoleName()}] {accessible.name!r}"


def has_states(accessible, *states):
    """Whether the accessible is in each of the states (pyatspi's STATE_ values)."""
    current = accessible.getState()
    return all(current.contains(state) for state in states)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def related_accessibles(accessible, relation_type):
    """The accessibles that accessible has the relation to."""
    targets = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == relation_type:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def related(accessible, relation_type):
    """The names of the accessibles that accessible has the relation to."""
    return [target.name for target in related_accessibles(accessible, relation_type)]


def centre(accessible):
    """The middle of the accessible on the screen."""
    x, y, width, height = extents(accessible)
    return x + width // 2, y + height // 2


def showing(root, role, name):
    """The accessible below root of the role with that name (or whose name name() accepts) that
    shows on the screen, once there is one."""
    def matches(accessible):
        return (accessible.getRole() == role
                and (name(accessible.name) if callable(name) else accessible.name == name)
                and accessible.getState().contains(pyatspi.STATE_SHOWING))
    what = "as asked" if callable(name) else repr(name)
    return desktop.wait_until(lambda: next((a for a in walk(root) if matches(a)), None),
                              f"a {role} named {what} showing")


def role(name):
    """The role of that name, without its prefix: "PUSH_BUTTON" for pyatspi.ROLE_PUSH_BUTTON."""
    return getattr(pyatspi, "ROLE_" + name)


def extents(accessible):
    """Where the accessible lies on the screen: x, y, width, height."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height
