"""The HUD's size as Tavrin draws it at scale 1 and the default font size (24), in logical pixels, for
the tests and bench scripts that look for it on a screen: the figures of src/indicators/HUDGeometry.h,
kept here once."""

HUD_HEIGHT = 58
HUD_MINIMUM_WIDTH = 118
HUD_MAXIMUM_WIDTH = 248
# Between the HUD and the edges of the available area it keeps away from (not scaled).
HUD_MARGIN = 24

FONT_SIZE = 24
ASCII_WIDTH_FACTOR = 0.64
# 2 × 18 of padding, 32 of key cap and 12 of spacing around the label.
_AROUND_LABEL = 2 * 18 + 32 + 12


def hud_width(text):
    """The width of the HUD whose label is `text` ("German", "ON"): 0.64 × 24 per ASCII character and
    24 per other one, plus what is around the label, within the minimum and maximum widths. Tavrin
    counts user-perceived characters; the names the tests use have one code point each."""
    label = sum(ASCII_WIDTH_FACTOR * FONT_SIZE if ord(character) < 128 else FONT_SIZE for character in text)
    return min(max(label + _AROUND_LABEL, HUD_MINIMUM_WIDTH), HUD_MAXIMUM_WIDTH)
