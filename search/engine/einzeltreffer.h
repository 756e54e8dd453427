#pragma once

// The hits of every single stated criterion of a search: how many rows of
// the criterion's table the criterion alone selects (restricted by its count
// condition), as the rows of a grid with one header row.

#include <QList>
#include <QStringList>

#include <functional>

namespace qz::search {

// Counts the rows of a table that a predicate and an optional further
// condition select (the engine hands in its database's Get_Anzahl).
using Zeilenzaehler = std::function<int(const QString &Tabelle, const QString &Bedingung, const QString &Zusatz)>;

// The header row "Suchfeld", "Wert", "# Treffer", then per criterion its
// caption, its criteria text and its count. Empty (nothing counted) when no
// criterion was stated. Zwischendurch, when given, runs before each count
// (so the window can let pending messages through).
struct Kriteriensammlung;

QList<QStringList> Einzeltreffer_Zeilen(const Kriteriensammlung &Listen, const Zeilenzaehler &Zaehler,
                                        const std::function<void()> &Zwischendurch = {});

} // namespace qz::search
