# SPDX-License-Identifier: MIT
# A program read over AT-SPI, as a screen reader reads it.
import pyatspi

from desktop import wait_until


def application(process):
    """The accessible application of a process; it registers shortly after its window shows."""
    def registered():
        for candidate in pyatspi.Registry.getDesktop(0):
            if candidate is not None and candidate.get_process_id() == process.pid:
                return candidate
        return None
    return wait_until(registered, f"process {process.pid} on the accessibility bus")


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


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def related(accessible, relation_type):
    """The names of the accessibles that accessible has the relation to."""
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == relation_type:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def centre(accessible):
    """The middle of the accessible on the screen."""
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2
