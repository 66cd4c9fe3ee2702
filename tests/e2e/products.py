"""The build's products as its index lists them (<build>/products.txt, written by cmake/SettingsProduct.cmake):
each product's folder, its program's target and the program, with the product's description.

Run as a program, `products.py <index> <folder>` prints the target, the program and the main window's
caption of the product in the folder, a line each, for the run script; a folder that holds no product of the
build is said so on standard error, with status 2."""
import os
import sys
from collections import namedtuple

from description import Description

Product = namedtuple("Product", "folder target program description")


def find(index, folder):
    """The product in `folder`; LookupError says why there is none."""
    folder = os.path.realpath(folder)
    if not os.path.isdir(folder):
        raise LookupError("there is no folder {}".format(folder))
    description = os.path.join(folder, "template.desc")
    if not os.path.isfile(description):
        raise LookupError("{} holds no product: it has no template.desc".format(folder))
    with open(index, encoding="utf-8") as f:
        for line in f:
            source, target, program = line.rstrip("\n").split("\t")
            if os.path.realpath(source) == folder:
                return Product(folder, target, program, Description(description))
    raise LookupError("{} is not among the build's products ({}): does products/CMakeLists.txt add it?".format(
        folder, index))


def photo(product):
    """The board's photograph: the file in the product's folder that the board image's Picture names."""
    picture, _ = product.description.board
    for folder, _, files in os.walk(product.folder):
        if picture in files:
            return os.path.join(folder, picture)
    raise LookupError("{}: the board's picture {} is not in the folder".format(product.folder, picture))


if __name__ == "__main__":
    try:
        product = find(sys.argv[1], sys.argv[2])
    except LookupError as e:
        print("{}: {}".format(os.path.basename(sys.argv[0]), e), file=sys.stderr)
        sys.exit(2)
    print(product.target, product.program, product.description.caption, sep="\n")
