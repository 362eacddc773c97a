#pragma once

class MenuModel;
class QMenu;

// Replaces the contents of `menu` with the items of `model`: titles, shortcuts shown beside them,
// enabled states, separators and submenus. Choosing an item triggers it in the model.
void renderMenu(const MenuModel& model, QMenu& menu);
