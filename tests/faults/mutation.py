# SPDX-License-Identifier: MIT
# Faults made by machine: small edits of one line each, by the operators a mutation tester
# applies, over the lines of the product code. Comments, includes and blank lines are left
# alone; a line is only edited where the operator's text stands as a whole token.
import re
from dataclasses import dataclass, replace


@dataclass(frozen=True)
class Mutant:
    file: str
    line: int  # counted from 1
    operator: str
    before: str  # the whole line
    after: str
    occurrence: int = 1  # of the same line's text in the file, counted from 1

    def key(self):
        """What names the mutant in the list of equivalent ones: file, and the line's text before
        and after, without their indentation; as equivalent.txt holds it, with no space at its end
        where the line was removed. A line whose text stands in the file before gets " #n" after
        it, n its occurrence, so that the same edit of each is told apart."""
        key = f"{self.file} | {self.before.strip()} | {self.after.strip()}".rstrip()
        return key if self.occurrence == 1 else f"{key} #{self.occurrence}"


RELATIONAL = [(" < ", " <= "), (" <= ", " < "), (" > ", " >= "), (" >= ", " > "),
              (" == ", " != "), (" != ", " == ")]
LOGICAL = [(" && ", " || "), (" || ", " && ")]
SHELL_TESTS = [(" -eq ", " -ne "), (" -ne ", " -eq "), (" -ge ", " -gt "), (" -gt ", " -ge "),
               (" -lt ", " -le "), (" -le ", " -lt ")]
NUMBER = re.compile(r"(?<![\w.])(\d+)(?![\w.])")
STATEMENT = re.compile(r"^\s*[\w:.>\-\[\]()*&]+\(.*\);\s*$|^\s*[\w.\->\[\]*]+\s*[-+*/|&]?=\s*.+;\s*$")
CONDITION = re.compile(r"^(\s*(?:\} else )?(?:if|while) \()(.*)(\)( \{)?)$")
BOOLEAN = [("true", "false"), ("false", "true")]
CALL = re.compile(r"\b(?!(?:if|while|for|switch|return|sizeof)\b)[A-Za-z_]\w*\s*\(")


def call_arguments(code, opening):
    """The spans of the top-level arguments of the call whose "(" is at opening, or None when
    the call does not close on this line."""
    depth, start, quoted, spans = 0, opening + 1, False, []
    for at in range(opening, len(code)):
        char = code[at]
        if char == '"' and code[at - 1] != "\\":
            quoted = not quoted
        elif quoted:
            continue
        elif char in "([{":
            depth += 1
        elif char in ")]}":
            depth -= 1
            if depth == 0:
                spans.append((start, at))
                return spans
        elif char == "," and depth == 1:
            spans.append((start, at))
            start = at + 1
    return None


def dressed(text, like):
    """text with the spaces around it that like has."""
    return like[:len(like) - len(like.lstrip())] + text + like[len(like.rstrip()):]


def swapped_arguments(code):
    """The line with two neighbouring arguments of one call swapped, each way there is."""
    for call in CALL.finditer(code):
        if code.count('"', 0, call.start()) % 2:
            continue
        spans = call_arguments(code, call.end() - 1) or []
        for (a_start, a_end), (b_start, b_end) in zip(spans, spans[1:]):
            first, second = code[a_start:a_end], code[b_start:b_end]
            if not first.strip() or not second.strip() or first.strip() == second.strip():
                continue
            yield (code[:a_start] + dressed(second.strip(), first) + code[a_end:b_start]
                   + dressed(first.strip(), second) + code[b_end:])


def is_code(line, shell):
    text = line.strip()
    if not text:
        return False
    if shell:
        return not text.startswith("#")
    return not (text.startswith("//") or text.startswith("#") or text.startswith("*")
                or text.startswith("/*"))


def code_part(line, shell):
    """The line up to its trailing comment, and the comment."""
    marker = " #" if shell else " //"
    at = line.find(marker)
    if at < 0 or line.count('"', 0, at) % 2:
        return line, ""
    return line[:at], line[at:]


def replacements(code, pairs):
    for old, new in pairs:
        start = 0
        while (at := code.find(old, start)) >= 0:
            # Inside a string, an operator is text.
            if code.count('"', 0, at) % 2 == 0:
                yield code[:at] + new + code[at + len(old):]
            start = at + 1


def mutants_of_line(file, number, line, shell):
    if not is_code(line, shell):
        return
    code, comment = code_part(line, shell)

    def make(operator, mutated_code):
        return Mutant(file, number, operator, line, mutated_code + comment)

    for mutated in replacements(code, SHELL_TESTS if shell else RELATIONAL):
        yield make("relational", mutated)
    for mutated in replacements(code, LOGICAL):
        yield make("logical", mutated)
    for match in NUMBER.finditer(code):
        if code.count('"', 0, match.start()) % 2:
            continue
        value = int(match.group(1))
        for other in {value + 1, max(value - 1, 0)} - {value}:
            yield make("constant", code[:match.start()] + str(other) + code[match.end():])
    for old, new in BOOLEAN:
        for match in re.finditer(rf"\b{old}\b", code):
            if code.count('"', 0, match.start()) % 2 == 0:
                yield make("boolean", code[:match.start()] + new + code[match.end():])
    if not shell:
        if STATEMENT.match(code) and not code.strip().startswith(("return", "const ", "auto ")):
            yield Mutant(file, number, "statement removed", line, "")
        for mutated in swapped_arguments(code):
            yield make("arguments swapped", mutated)
        condition = CONDITION.match(code)
        if condition:
            head, inner, tail = condition.group(1), condition.group(2), condition.group(3)
            yield make("condition negated", f"{head}!({inner}){tail}")


def mutants(file, text):
    shell = not file.endswith((".cpp", ".h"))
    found, seen = [], {}
    for number, line in enumerate(text.split("\n"), 1):
        occurrence = seen[line.strip()] = seen.get(line.strip(), 0) + 1
        found.extend(replace(mutant, occurrence=occurrence)
                     for mutant in mutants_of_line(file, number, line, shell))
    return found


def apply(text, mutant):
    lines = text.split("\n")
    assert lines[mutant.line - 1] == mutant.before
    lines[mutant.line - 1] = mutant.after
    return "\n".join(lines)
