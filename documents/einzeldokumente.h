#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace qz::documents {

class TTexterzeugung;
class TUtilsWord;

// The single documents of a combined free selection: one purchase-price
// information per object type and variant in the temporary folder, named
// "Temp_" + user + "_fr_Sel_" + template name; merged into one portrait
// ("_hoch") and one landscape ("_quer") document and deleted afterwards.
class Einzeldokumente
{
public:
    // The names in their merge order, without the user ("Temp_fr_Sel_...").
    static const QStringList &Hochformat();
    static const QStringList &Querformat();
    // A listed name with the user after "Temp_".
    static QString Dateiname(const QString &listenname, const QString &benutzer);
    // The target with "_hoch" or "_quer" before its first ".rtf".
    static QString Zielname(const QString &ziel, const QString &zusatz);

    // Deletes the user's single documents in the temporary folder, each
    // noted in the generation log.
    static void fr_Sel_Einzeldokumente_loeschen(TTexterzeugung &t, const QString &benutzer);

    // Joins the existing single documents of each orientation, a page break
    // after each, into its empty frame document and saves it under the
    // target with "_hoch" / "_quer" (or the next free name); the portrait
    // result gets the frame's page number and committee name filled in.
    // With fotos the attachment step runs on each result (flag 1), without
    // them the trailing page break is removed. The results are shown when
    // the settings say so, then the single documents are deleted. Returns
    // the results written; an error of the word processor is shown and
    // leaves the single documents for the next run.
    using Anlagenschritt = std::function<void(TUtilsWord &word, int flag)>;
    static QStringList fr_Sel_Einzeldokumente_zusammenfuegen(TTexterzeugung &t, const QString &benutzer,
                                                             const QString &ziel, bool fotos,
                                                             const Anlagenschritt &anlagen);
};

} // namespace qz::documents
