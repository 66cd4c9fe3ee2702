"""A product's program on the real screen, checked against what its description (template.desc) says, so that
every product is tested without a test of its own: the main window maximised with the board centred, each
circle's popup opening under the mouse, and each kind's menu listing its circles in order. The product is the
one in the folder PRODUCT, looked up in the build's index SETTINGS_PRODUCTS; one that lists its cards at
start-up runs with the board simulator (ZORNIX_SIMULATOR) as its driver library, others without any."""
import os
import unittest

import products
from description import MENU_KEYS
from harness import BoardTestCase, board_centred


class ProductTest(BoardTestCase):
    # Off the board, where no popup opens by itself.
    pointer_at_start = (5, 5)

    def setUp(self):
        self.product = products.find(os.environ.get("SETTINGS_PRODUCTS", ""), os.environ.get("PRODUCT", ""))
        self.description = self.product.description
        self.program_path = self.product.program
        self.photo_path = products.photo(self.product)
        self.main_caption = self.description.caption
        self.circles = {circle.name: circle.rect for circle in self.description.circles}
        card_list = self.description.card_list
        if card_list:
            # Found through the loader's search path, as a library installed in the system's folders is.
            self.program_env = {"LD_LIBRARY_PATH": os.path.dirname(os.environ.get("ZORNIX_SIMULATOR", "")),
                                "ZORNIX_SIM_CARDS": "2"}
            self.windows_at_start = (card_list,)
        super().setUp()

    def test_the_main_window_is_maximised_with_the_board_centred(self):
        self.assertIn("MAXIMIZED_HORZ", self.main.states())
        self.wait_for_screen(lambda shot: board_centred(shot, self.main, self.photo, self.circles.values()),
                             "the photograph drawn one to one and centred", "centred")

    def test_each_circle_hovered_opens_its_popup(self):
        for circle in self.description.circles:
            with self.subTest(circle.name):
                self.move(*self.centre(circle.name))
                self.wait_painted(self.popup(circle.title), self.start, name="hovered-" + circle.name)
                self.move(5, 5)
                self.program.wait_hidden(circle.title)

    def test_each_kind_has_a_menu_that_lists_its_circles(self):
        for kind, keys in MENU_KEYS.items():
            for index, title in enumerate(self.description.menu_entries(kind)):
                with self.subTest(kind=kind, entry=title):
                    self.activate_main()
                    self.open_menu(keys, name="menu-{}-{}".format(kind, index))
                    for _ in range(index):
                        self.key("Down")
                    self.key("Return")
                    self.popup(title).wait_active()
                    self.close_window(title)


if __name__ == "__main__":
    unittest.main()
