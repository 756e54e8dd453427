#pragma once

// The layout check of the windows: a window shown on a screen is searched
// for what a clerk could not read or reach. A fault is
// - a button or input outside the screen or outside its parent;
// - a label, button or group box showing less than its text;
// - an input smaller than its minimum size hint;
// - two visible inputs lying on each other;
// - a column title of a table or tree narrower than its text.
// Every page of the window's tab widgets is looked at. Each fault is one
// line naming the window's and the widget's object names.

#include <QStringList>

class QWidget;

namespace qz::test {

QStringList Layoutfehler(QWidget *fenster);

} // namespace qz::test
