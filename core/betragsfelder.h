#pragma once

// The columns of a contract's tables that hold euros or euros per m²: they
// show and are edited as every amount, "#,###,##0.00" (250.000,50), in the
// entry window, its result pages and the buildings' pages alike.

#include <QStringView>

namespace qz::data {
class DataSet;
}

bool Ist_Betragsfeld(QStringView Feldname);

// Gives every amount column of the dataset without a display format of its
// own the amount format (display and edit).
void Set_Betragsformate(qz::data::DataSet &DataSet);
