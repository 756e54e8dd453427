/*
 * Picks out the entries whose Lesen gives nothing but blanks, asks for them in one form, stores
 * the answers through Schreiben and then reads those entries again. The result therefore rests on
 * what was stored and not on what was typed.
 */
#include "officialstats/common/pflichtangaben.h"

#include "core/dialogs.h"

namespace qz::officialstats {

bool Pflichtangaben_Erfragen(const QString &was, const QList<Pflichtangabe> &angaben)
{
    // Holds pointers into angaben; entry i belongs to felder[i], so both lists must grow together.
    QList<const Pflichtangabe *> fehlend;
    QList<InputField> felder;
    for (const Pflichtangabe &a : angaben)
        if (a.Lesen().trimmed().isEmpty()) {
            fehlend << &a;
            felder << InputField {a.Name, QString(), a.Laenge};
        }
    if (fehlend.isEmpty())
        return true;
    if (!Dialogs::current().askValues(QStringLiteral("Fehlende Angaben"),
                                      QStringLiteral("Für ") + was
                                          + QStringLiteral(" fehlen noch diese Angaben. Bitte tragen Sie sie ein:"),
                                      felder))
        return false;
    for (int i = 0; i < fehlend.size(); ++i) {
        const QString wert = felder[i].value.trimmed();
        // A blank answer is not written; the second reading below then names the entry.
        if (!wert.isEmpty())
            fehlend[i]->Schreiben(wert);
    }
    for (int i = 0; i < fehlend.size(); ++i)
        if (fehlend[i]->Lesen().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Ohne die Angabe \"") + fehlend[i]->Name + QStringLiteral("\" kann ") + was
                           + QStringLiteral(" nicht erstellt werden."),
                       MessageType::Information, DialogButton::Ok);
            return false;
        }
    return true;
}

} // namespace qz::officialstats
