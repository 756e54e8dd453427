#pragma once

// The periods of one run of the national real-estate market report figures:
// each period with its name (sheet name and progress text), its first and
// last day as texts dd.mm.yyyy and, once computed, the table of values and
// number formats (rows x columns, from row 1 and column 1 at index 0).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct TZyklusElement {
    QString Bezeichnung;
    QString Von;
    QString Bis;
    // A cell is a text, a number (double) or empty (invalid).
    QList<QVariantList> Werte;
    QList<QStringList> Formate;
};

class TZyklus
{
public:
    QList<TZyklusElement> Elemente;
};

// One column of the protocol: 0 value computed, 1 no definition, 2 the
// statement failed, 3 default value written, 4 more than one definition.
struct TSpalte {
    int Nr = 0;
    QString Bez;
    QString Fehler;
    quint8 Status = 0;
};
