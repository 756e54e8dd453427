/*
 * Fills and reads a combo box whose rows carry the committee's name as text and its ID as item
 * data. Kennungen_Fuellen reports whether codes are in use; the caller keeps that answer and hands
 * it to Kennung_Gewaehlt, while the other functions work from the box alone.
 */
#include "officialstats/ui/gaa_kennungen.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/utilsstrings.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

#include <QComboBox>

namespace qz::officialstats {

bool Kennungen_Fuellen(QComboBox *box, Dienste &dienste)
{
    // Emptied first, so no old rows remain when codes are not in use or the query throws.
    box->clear();
    if (!dienste.Anmeldung.GAA_Kennung_Aktiv())
        return false;
    auto q = dienste.Datenbank.Create_IBQuery();
    q->sql() << QStringLiteral("SELECT ID,BEZ,SORT_ORDER FROM N_GUTACHTERAUSSCHUSSKENNUNG");
    q->open();
    for (; !q->eof(); q->next())
        box->addItem(q->fieldByName(QStringLiteral("BEZ")).asString(),
                     q->fieldByName(QStringLiteral("ID")).asInteger());
    q->close();
    // Qt selects the first row added to an empty box; this undoes it, so that the user has to
    // choose.
    box->setCurrentIndex(-1);
    return true;
}

bool Kennungen_Anzeigen(QComboBox *box, QWidget *panel, Dienste &dienste)
{
    // Stays false when the filling throws, which hides the panel and lets the dialog go on as if
    // no codes were in use.
    bool aktiv = false;
    try {
        aktiv = Kennungen_Fuellen(box, dienste);
    } catch (const std::exception &e) {
        MessageDlg(Meldung_Von(e), MessageType::Error, DialogButton::Ok);
    }
    panel->setVisible(aktiv);
    return aktiv;
}

bool Vorgabe_Waehlen(QComboBox *box, Dienste &dienste)
{
    const QString vorgabe = dienste.Einstellungen.Modulspezifische_Einstellungen().GetErfassung_GAAKennung();
    QStringList namen;
    // The names are collected in row order, so a position in the list is also the row to select.
    for (int i = 0; i < box->count(); ++i)
        namen << box->itemText(i);
    const int index = Index_in_Stringliste(vorgabe, namen);
    if (vorgabe.isEmpty() || index < 0) {
        MessageDlg(QStringLiteral("Voreingestellter Gutachterausschuss \"") + vorgabe
                       + QStringLiteral("\" ist keine gültige Gutachterausschusskennung!"),
                   MessageType::Error, DialogButton::Ok);
        return false;
    }
    box->setCurrentIndex(index);
    return true;
}

bool Kennung_Gewaehlt(const QComboBox *box, bool aktiv)
{
    // Without codes there is nothing to choose, so the check passes.
    if (!aktiv || box->currentIndex() >= 0)
        return true;
    MessageDlg(QStringLiteral("Sie haben keinen Gutachterausschuss ausgewählt!"), MessageType::Information,
               DialogButton::Ok);
    return false;
}

int Gewaehlte_Kennung(const QComboBox *box)
{
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

} // namespace qz::officialstats
