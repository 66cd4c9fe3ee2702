"""What the tests and the run script read from a product's description (template.desc): the main window's
caption, the board image, its circles and the supporter's card list. Only the lines of `Name = value` that
these need are read; the program's own reader checks the whole description at build time."""
import re
from collections import namedtuple

# A circle on the photograph: where (left, top, width, height), its kind (htOptions, htSettings or
# htCalibration) and its title, which its menu entry and its popup's caption show.
Circle = namedtuple("Circle", "name rect kind title")

# The main menu's group of each kind of circle and the key that opens it.
MENU_KEYS = {"htOptions": "alt+o", "htSettings": "alt+s", "htCalibration": "alt+c"}

OBJECT = re.compile(r"^\s*(?:object|inherited|inline)\s+(\w+)\s*:\s*(\w+)\s*$")
PROPERTY = re.compile(r"^\s*([\w.]+)\s*=\s*(.*?)\s*$")
STRING_PART = re.compile(r"'((?:[^']|'')*)'|#(\d+)")


def string_value(text):
    """A quoted string as the description writes it: 'parts', doubled quotes and #13 characters."""
    return "".join(chr(int(number)) if number else quoted.replace("''", "'")
                   for quoted, number in STRING_PART.findall(text))


class Description:
    def __init__(self, path):
        self.path = path
        # Each object's class and the one-line properties it sets, in the order of the description.
        self.objects = []
        stack = []
        with open(path, encoding="utf-8") as f:
            for line in f:
                found = OBJECT.match(line)
                if found:
                    stack.append({"name": found.group(1), "class": found.group(2), "properties": {}})
                    self.objects.append(stack[-1])
                elif line.strip() == "end":
                    stack.pop()
                elif stack:
                    found = PROPERTY.match(line)
                    if found:
                        stack[-1]["properties"][found.group(1)] = found.group(2)
        if not self.objects:
            raise ValueError("{}: no object".format(path))

    def of_class(self, class_name):
        return [o for o in self.objects if o["class"] == class_name]

    @property
    def caption(self):
        """The main window's caption: the root object's."""
        return string_value(self.objects[0]["properties"].get("Caption", ""))

    @property
    def board(self):
        """The board image: its picture's file name and its size (width, height)."""
        properties = self.of_class("TBoardImage")[0]["properties"]
        return string_value(properties["Picture"]), (int(properties["Width"]), int(properties["Height"]))

    @property
    def circles(self):
        result = []
        for o in self.of_class("TBoardHighlight"):
            p = o["properties"]
            rect = tuple(int(p[key]) for key in ("Left", "Top", "Width", "Height"))
            # A title's ampersand marks an access key in the menu; the popup's caption shows none.
            title = string_value(p.get("Title", "''")).replace("&", "")
            result.append(Circle(o["name"], rect, p.get("HighlightType", "htSettings"), title))
        return result

    def menu_entries(self, kind):
        """The titles that the menu group of a kind lists, in order: one entry per title (twin circles,
        sharing a title, share it)."""
        titles = []
        for circle in self.circles:
            if circle.kind == kind and circle.title and circle.title not in titles:
                titles.append(circle.title)
        return titles

    @property
    def card_list(self):
        """The caption of the window that lists the cards at start-up, or None for a product without one
        (its supporter asks for no card's line)."""
        for o in self.of_class("TSetupSupporter"):
            p = o["properties"]
            if "OnGetCardString" in p:
                use_b = p.get("UseCardNameB", "False") == "True"
                return string_value(p.get("CardNameB" if use_b else "CardNameA", "''")) + " Cards installed"
        return None
