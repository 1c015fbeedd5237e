# SPDX-License-Identifier: MIT
# What the fault tools share: a copy of the sources in a repository of its own, the commands
# they run there, and a test preset of the copy, configured, built and run.
import os
import shutil
import subprocess
import xml.etree.ElementTree as ElementTree

SOURCE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


class ToolError(Exception):
    pass


def run(arguments, cwd, log=None, check=True):
    """Runs a command in cwd, its output into the log file given (or kept), and returns its
    status and output."""
    done = subprocess.run(arguments, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, errors="replace")
    if log:
        with open(log, "a") as file:
            file.write(f"$ {' '.join(arguments)}\n{done.stdout}\n")
    if check and done.returncode != 0:
        tail = "\n".join(done.stdout.splitlines()[-30:])
        raise ToolError(f"{' '.join(arguments)} failed with status {done.returncode}:\n{tail}")
    return done.returncode, done.stdout


def copy_tree(work):
    """The sources as they are now, into work/src: what git tracks, and what it would track."""
    source_copy = os.path.join(work, "src")
    _, listing = run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                     SOURCE)
    os.makedirs(source_copy, exist_ok=True)
    for name in filter(None, listing.split("\0")):
        origin = os.path.join(SOURCE, name)
        if not os.path.isfile(origin):
            continue  # deleted in the tree, not yet in git
        target = os.path.join(source_copy, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(origin, "rb") as file:
            content = file.read()
        # Only what changed is written, so that a reused copy builds no more than it must.
        if not os.path.exists(target) or open(target, "rb").read() != content:
            with open(target, "wb") as file:
                file.write(content)
        shutil.copymode(origin, target)
    git(source_copy, "init", "-q")
    git(source_copy, "add", "-A")
    if git(source_copy, "status", "--porcelain"):
        git(source_copy, "commit", "-q", "-m", "the sources the faults are tried on")
    return source_copy


def git(source_copy, *arguments):
    """Runs git in the copy, as an author of its own, and returns its output."""
    return run(["git", "-c", "user.name=faults", "-c", "user.email=faults@localhost",
                "-c", "commit.gpgsign=false", *arguments], source_copy)[1]


class Preset:
    """A test preset of the copy: how it is configured, built and run."""

    def __init__(self, name, source_copy, jobs, log):
        self.name, self.source, self.jobs, self.log = name, source_copy, jobs, log

    def configure(self):
        arguments = ["cmake", "--preset", self.name]
        if self.name == "windows":
            _, kit = run([os.path.join(self.source, "scripts/build-qt-windows")], self.source,
                         self.log)
            arguments.append(f"-DSKELDRUM_QT_WINDOWS={kit.strip().splitlines()[-1]}")
        run(arguments, self.source, self.log)

    def build(self, targets=()):
        arguments = ["cmake", "--build", "--preset", self.name, "-j", str(self.jobs)]
        if targets:
            arguments += ["--target", *targets]
        status, output = run(arguments, self.source, self.log, check=False)
        return status == 0, output

    def failing_tests(self, builds_twice, only=None, timeout=None):
        """The names of the tests that fail; runs them all (or those that the regular expression
        only matches), those that build the downloads twice only when asked, each for timeout
        seconds at most where given: a fault can make a loop endless."""
        junit = os.path.join(os.path.dirname(self.source), f"faults-{self.name}.xml")
        if os.path.exists(junit):
            os.remove(junit)
        # The sources' form is no test of what they do: a fault written out of the project's
        # form would be caught by it, and not by the behaviour it changes.
        left_out = "^source_" if builds_twice else "^(source|reproducible)_"
        arguments = ["ctest", "--preset", self.name, "-E", left_out, "--output-junit", junit]
        if only:
            arguments += ["-R", only]
        if timeout:
            arguments += ["--timeout", str(timeout)]
        if self.name == "windows":
            # One after another, as make test-windows runs them: they share one X server, and
            # one test's window would take the focus from another's.
            arguments = [os.path.join(self.source, "tests/harness/x-session"), *arguments]
        else:
            arguments += ["-j", str(self.jobs)]
        run(arguments, self.source, self.log, check=False)
        if not os.path.exists(junit):
            raise ToolError(f"ctest wrote no results for the {self.name} preset")
        failing = []
        for case in ElementTree.parse(junit).getroot().iter("testcase"):
            if case.get("status") not in ("run", "notrun") or case.find("failure") is not None:
                failing.append(case.get("name"))
        return sorted(failing)
