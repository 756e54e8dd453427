#pragma once

#include "documents/kaufpreisauskunft_land.h"
#include "documents/kaufpreisauskunft_zellen.h"
#include "documents/tauschobjekt.h"
#include "documents/vorlagenfueller.h"

#include <QList>
#include <QString>

#include <functional>

namespace qz::documents {

class TTexterzeugung;

// How a criteria placeholder "@SKnn@" takes its text from the criteria form.
struct Kriterienfeld {
    enum Regel {
        Leer, // always empty
        Text, // the field's text, then the unit when the text is not empty
        Koordinate, // "X = " Feld " m   " and "Y = " Feld2 " m", each when set
        Nutzung, // "HE = " Feld and "; NE = " Feld2, each when set
        NHK, // Feld + "|" + Feld2 when Feld is set, else Feld2
        Auslassen // the document does not fill the placeholder
    };
    Regel Art = Leer;
    const char *Feld = "";
    const char *Feld2 = "";
    const char *Einheit = "";
};

// What one purchase-price information document adds to the frame all of
// them share.
struct Kaufpreisauskunft_Art {
    int Objektart = 0;
    QString Vorlage; // the template name before the variant, "KP-Auskunft_WBL_"
    QList<Kriterienfeld> Kriterien; // "@SK01@" ..
    QList<Vorlagenfueller::Liste> Listen; // the numbered lists it fills
    // The row of the contract open in the text data module.
    std::function<QString(TDM_Text &text, Kaufpreisauskunft_Zellen::Stand &stand)> Zeile;
    // The summary and list pairs after the walk (the table, the number and
    // the date, name and letterhead pairs are added by the frame).
    std::function<Tauschliste(const Kaufpreisauskunft_Zellen::Stand &stand)> Zusammenfassung;
};

// The frame of every purchase-price information in table form: the
// criteria pairs, the walk over the chosen sales of the object type, the
// averages and lists, the template of the variant and the target (the
// dialog's path, or the single document of the combined free selection in
// the temporary folder, which is not opened). Empty when no sale matched,
// the clerk cancelled, the criteria form is missing or the template is.
QString Kaufpreisauskunft_Erzeugen(TTexterzeugung &t, const Kaufpreisauskunft_Land::Quellen &q, bool einzeldokumente,
                                   const QString &dialogpfad, const Kaufpreisauskunft_Art &art);

// The criteria pairs of a document (all empty in the combined free
// selection) and "@SELEKTIONSKRITERIEN@".
Tauschliste Kaufpreisauskunft_Kriterien(const Kaufpreisauskunft_Land::Quellen &q, bool einzeldokumente,
                                        const QList<Kriterienfeld> &felder);

// The rows of a document in the columns of its template: each row
// definition with as many cells as the template's header row (the row
// marked \trhdr) takes that row's right edges; the rest stay.
QString Kaufpreisauskunft_Spalten_Der_Vorlage(const QString &Zeilen, const QString &Vorlage);

// The start of a row of the documents with the right edges of its cells,
// and its end, for 8-point (klein false) or 6-point rows.
QString Kaufpreisauskunft_Zeilenanfang(std::initializer_list<int> spalten, bool klein);
QString Kaufpreisauskunft_Zeilenende(bool klein);

// "\qc " + the average of a sum over the rows as fixed 0 + the unit.
QString Kaufpreisauskunft_Mittel(double summe, int anzahl, const QString &einheit);

} // namespace qz::documents
