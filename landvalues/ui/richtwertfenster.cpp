/*
 * Holds the steps that the windows for both kinds of value go through in the same way: replacing
 * the insert button, moving the key date between row and input field, asking for a copy until it
 * succeeds, and sorting the list. The key date is read from CALC_STICHTAG as a date but written to
 * STICHTAG as a day number. Spaltenhervorhebung remembers the highlighted fields, and Sortieren
 * offers them as ticked in the sort dialog and updates them from its answer. Running dialogs,
 * making copies and sorting are passed in as functions.
 */
#include "landvalues/ui/richtwertfenster.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "landvalues/brw_liste.h"
#include "landvalues/ui/tform_bodenrichtwert_kopieren.h"
#include "platform/data/clientdataset.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/text/dateformat.h"
#include "search/ui/tform_suchergebnis_sortierung.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace qz::brw {

QToolButton *Eigenes_Einfuegen(qz::data::DBNavigator &Navigator)
{
    QToolButton *eigen = Navigator.button(qz::data::DBNavigator::Insert);
    auto *einfuegen = new QToolButton(&Navigator);
    einfuegen->setObjectName(QStringLiteral("Einfuegen"));
    einfuegen->setIcon(eigen->icon());
    einfuegen->setText(eigen->text());
    einfuegen->setToolTip(eigen->toolTip());
    einfuegen->setSizePolicy(eigen->sizePolicy());
    einfuegen->setMinimumSize(eigen->minimumSize());
    // replaceWidget hands over the layout item of the old button, which has to be deleted here.
    // The button itself lives on as a child of the navigator and therefore has to be hidden.
    if (QLayout *leiste = Navigator.layout())
        delete leiste->replaceWidget(eigen, einfuegen);
    eigen->hide();
    return einfuegen;
}

QString Stichtag_Text(const qz::data::DataSet &Liste)
{
    if (Liste.isEmpty())
        return {};
    const qz::data::Field &d = Liste.fieldByName(QStringLiteral("CALC_STICHTAG"));
    return d.isNull() ? QString() : qz::text::dateToStr(d.asDate());
}

void Stichtag_Uebernehmen(qz::data::DataSet &Liste, const QString &Text)
{
    if (!Liste.isActive())
        return;
    const QString text = Text.trimmed();
    // Compared as text, so the same day typed in another form goes on to be parsed and written.
    if (text == Stichtag_Text(Liste))
        return; // nothing changed: no edit state
    int tag = 0;
    // Checked before Edit_DataSet, so that a text that is no date leaves the row out of edit
    // state. An empty text skips the check and clears the field below.
    if (!text.isEmpty() && !BRW_Tageszahl(text, tag)) {
        qz::MessageDlg(QStringLiteral("Sie haben kein gültiges Datum eingegeben."), qz::MessageType::Information,
                       qz::DialogButton::Ok);
        return;
    }
    Edit_DataSet(Liste);
    qz::data::Field &stichtag = Liste.fieldByName(QStringLiteral("STICHTAG"));
    if (text.isEmpty())
        stichtag.clear();
    else
        stichtag.setAsInteger(tag);
}

// The new fields start with the old values, so the clerk changes only what differs; OK without a
// change asks for a copy under the row's own key.
void Kopie_Vorbelegen(TForm_Bodenrichtwert_Kopieren &Dialog, const qz::data::DataSet &Liste)
{
    const QString zone = Liste.fieldByName(QStringLiteral("ZONE")).asString();
    const QString stichtag = Stichtag_Text(Liste);
    Dialog.Edit_Zone_Alt->setText(zone);
    Dialog.Edit_Zone_Neu->setText(zone);
    Dialog.Edit_Stichtag_Alt->setText(stichtag);
    Dialog.CB_Stichtag_Neu->setEditText(stichtag);
}

void Kopien_Anlegen(TForm_Bodenrichtwert_Kopieren &Dialog, const std::function<bool()> &Zeigen,
                    const QString &Richtwert, const std::function<BRW_Kopie(const QString &, const QString &)> &Kopie)
{
    // The fields are read after each showing and not reset here, so the clerk corrects the last
    // input instead of starting over. Any answer other than Angelegt or Vorhanden counts as an
    // invalid key date.
    while (Zeigen()) {
        const BRW_Kopie k = Kopie(Dialog.Edit_Zone_Neu->text(), Dialog.CB_Stichtag_Neu->currentText());
        if (k == BRW_Kopie::Angelegt)
            return;
        qz::MessageDlg(k == BRW_Kopie::Vorhanden
                           ? QStringLiteral("Zu der neuen Zone und dem neuen Stichtag exisitiert bereits ein ")
                                 + Richtwert + QLatin1Char('!')
                           : QStringLiteral("Ungültige Angabe für den neuen Stichtag."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
    }
}

// Grid and delegate are held by reference and must outlive this object. The grid does not take
// ownership of a delegate set for a column, so the delegate must also outlive its use there.
Spaltenhervorhebung::Spaltenhervorhebung(qz::data::DBTableView &Grid, QStyledItemDelegate &Delegat)
    : m_grid(Grid)
    , m_delegat(Delegat)
{ }

void Spaltenhervorhebung::Setzen(const QString &Feld, bool An)
{
    const int spalte = m_grid.dataModel()->columnOf(Feld);
    if (An)
        m_felder.insert(Feld);
    else
        m_felder.remove(Feld);
    // A field without a column in the grid is still remembered in m_felder, only nothing is drawn
    // for it. A null delegate gives the column back to the grid's default one.
    if (spalte >= 0)
        m_grid.setItemDelegateForColumn(spalte, An ? &m_delegat : nullptr);
    m_grid.viewport()->update();
}

void Spaltenhervorhebung::Sortieren(QWidget *Besitzer, qz::data::ClientDataSet &Liste,
                                    const std::function<bool(TForm_Suchergebnis_Sortierung &)> &Ausfuehren,
                                    const std::function<QString(const QString &)> &Sortierfeld,
                                    const std::function<void(const QString &, bool)> &Sortiere)
{
    if (!Liste.isActive())
        return;
    // the visible columns by title; equal titles stand for the first column
    // of that title
    QStringList titel, felder, angehakt;
    // titel and felder run in parallel: the same position in both means the same column, which the
    // way back from title to field relies on.
    for (int p = 0; p < m_grid.gridColumnCount(); ++p) {
        if (!m_grid.isVisibleAt(p))
            continue;
        const QString f = m_grid.fieldNameAt(p);
        titel << m_grid.titleAt(p);
        felder << f;
        if (m_felder.contains(f))
            angehakt << f;
    }
    // The dialog starts with the direction of the index in use; when no index definition bears
    // that name, it starts ascending.
    bool absteigend = false;
    for (const qz::data::ClientDataSet::IndexDef &i : Liste.indexDefs())
        if (i.name == Liste.indexName())
            absteigend = i.descending;
    TForm_Suchergebnis_Sortierung dialog(Besitzer);
    dialog.Setze_Spalten(titel, felder, angehakt, absteigend);
    const bool ok = Ausfuehren ? Ausfuehren(dialog) : dialog.exec() == QDialog::Accepted;
    if (!ok)
        return;
    QStringList sortierung;
    for (int i = 0; i < dialog.clbFelder->count(); ++i) {
        // Looked up by title, as the dialog's order need not be the grid's: with titles Zone,
        // Stichtag and Stichtag listed first, item 0 finds position 1. The items' texts must come
        // from titel, or indexOf gives -1.
        const QString feld = felder.at(titel.indexOf(dialog.clbFelder->item(i)->text()));
        const bool an = dialog.clbFelder->item(i)->checkState() == Qt::Checked;
        // Called for unticked columns too, which takes away the highlight left by an earlier sort.
        Setzen(feld, an);
        if (an)
            sortierung << Sortierfeld(feld);
    }
    // The order of the ticked items is the order of the sort fields, joined as "A;B", with one
    // direction for all. With nothing ticked an empty string is passed.
    Sortiere(sortierung.join(QLatin1Char(';')), dialog.Aufsteigend());
}

} // namespace qz::brw
