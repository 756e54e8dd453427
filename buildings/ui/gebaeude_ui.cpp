/*
 * Supplies the building windows with shared parts: bound edits and grid rows, the columns of
 * selection lists, the body and buttons of the valuation dialogs, and a hook for leaving a
 * control. Feldzeile builds on Feldedit, and Beim_Verlassen hands its work to an event filter that
 * lives as long as the control. Fenster holds the one table of callbacks through which windows of
 * other subsystems are reached. Widgets are created with a parent that owns them, so callers do
 * not delete them.
 */
#include "buildings/ui/gebaeude_ui.h"

#include "buildings/tdm_gebaeude.h"

#include "core/mainf_anbindung.h"
#include "core/tdbeinstellungen.h"
#include "platform/data/query.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"
#include "widgets/forms/ui/tform_std.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qz::buildings {

namespace {

// Runs its handler after the watched control has handled the loss of its
// focus (popups and other windows taking the focus for a while excluded).
class GebUi_Verlassen : public QObject
{
public:
    // The control becomes the parent, so the filter is freed together with it and needs no owner
    // elsewhere.
    GebUi_Verlassen(QWidget *control, std::function<void()> handler)
        : QObject(control)
        , m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // While the handler runs, a further focus loss, for instance after a message box it
        // opened, goes to the control as usual and does not start the handler again.
        if (e->type() != QEvent::FocusOut || m_laeuft)
            return false;
        const auto grund = static_cast<QFocusEvent *>(e)->reason();
        // Opening a drop-down or switching to another window is not leaving the field; the handler
        // waits for the real change of focus.
        if (grund == Qt::PopupFocusReason || grund == Qt::ActiveWindowFocusReason)
            return false;
        // a closed dialog gives up its focus as it is freed: nothing is left
        // then, and the dialog is half gone
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->window()->isVisible())
            return false;
        m_laeuft = true;
        // The control gets the event first, so input it writes on leaving is in place when the
        // handler reads it. Calling event() directly does not pass through the event filters
        // again.
        o->event(e);
        try {
            if (m_handler)
                m_handler();
        } catch (...) {
            // Without this reset an exception would leave the flag set, and the handler would not
            // run for this control again.
            m_laeuft = false;
            throw;
        }
        m_laeuft = false;
        // The control has already had the event; answering false would deliver it a second time.
        return true;
    }

private:
    std::function<void()> m_handler;
    bool m_laeuft = false;
};

} // namespace

qz::Dienste *Dienste_der_Anbindung(const qz::mainf::TMainF_Anbindung &Anbindung)
{
    return Anbindung.Dienste ? Anbindung.Dienste() : nullptr;
}

bool Nur_Lesen()
{
    // Without a module the answer is true, so callers keep their fields locked rather than reach
    // through a null pointer.
    return !DM_Gebaeude || DM_Gebaeude->Nur_Lesen();
}

void Beim_Verlassen(QWidget *Control, std::function<void()> Handler)
{
    new GebUi_Verlassen(Control, std::move(Handler));
}

TQZ_DBEdit *Feldedit(QWidget *Eltern, data::DataSource *Quelle, const QString &Feld, bool Editierbar,
                     const QString &Name)
{
    auto *edit = new TQZ_DBEdit(Eltern);
    // An empty Name with the field BEZ gives "DBEdit_BEZ".
    edit->setObjectName(Name.isEmpty() ? QStringLiteral("DBEdit_") + Feld : Name);
    edit->SetDataSource(Quelle);
    edit->SetDataField(Feld);
    edit->SetReadOnly(!Editierbar);
    edit->SetAlignment(Qt::AlignRight);
    edit->setQZ_EditType(Editierbar ? ttEdit : ttCalc);
    return edit;
}

TQZ_DBEdit *Feldzeile(QGridLayout *Raster, int Zeile, const QString &Caption, data::DataSource *Quelle,
                      const QString &Feld, const QString &Einheit, bool Editierbar)
{
    // The grid must already be set on a widget: its parent becomes the parent of the edit and the
    // labels, and is null otherwise.
    QWidget *eltern = Raster->parentWidget();
    TQZ_DBEdit *edit = Feldedit(eltern, Quelle, Feld, Editierbar);
    auto *label = new QLabel(Caption, eltern);
    // An "&" in the caption makes a shortcut that moves the focus to the edit.
    label->setBuddy(edit);
    Raster->addWidget(label, Zeile, 0);
    Raster->addWidget(edit, Zeile, 1);
    if (!Einheit.isEmpty())
        Raster->addWidget(new QLabel(Einheit, eltern), Zeile, 2);
    return edit;
}

void Auswahlspalten(TQZIBComboEdit *Liste)
{
    Liste->DatafieldListe = QStringLiteral("BEZ");
    Liste->DatafieldSort = QStringLiteral("SORT_ORDER");
    Liste->DatafieldID = QStringLiteral("ID");
}

void Bezeichnungsspalte_Einhaengen(TForm_Std &Form, TColumn &Spalte, data::DBTableView *Grid, const QString &Feld,
                                   int Rechte_ID)
{
    Spalte.Grid = Grid;
    Spalte.FieldName = Feld;
    // The form's column list is emptied first, so afterwards it holds this one column; a second
    // call on the same form replaces the first registration.
    Form.Spaltenliste->Leeren();
    Form.Spaltenliste->Spalte_Hinzufuegen(&Spalte, Rechte_ID, false);
    Form.Grid_Einhaengen(Grid);
}

// The list and the stack come back empty and unconnected. The caller fills both, links the choice
// to the page and places Flaeche in the dialog.
Ansatzflaeche Bewertungsansatz_Flaeche(QWidget *Dialog)
{
    Ansatzflaeche a;
    a.Flaeche = new QWidget(Dialog);
    auto *v = new QVBoxLayout(a.Flaeche);
    auto *gruppe = new QGroupBox(QStringLiteral("Bewertungsansatz"), a.Flaeche);
    auto *gl = new QVBoxLayout(gruppe);
    a.Liste = new QComboBox(gruppe);
    a.Liste->setObjectName(QStringLiteral("ComboBox1"));
    gl->addWidget(a.Liste);
    v->addWidget(gruppe);
    a.Seiten = new QStackedWidget(a.Flaeche);
    // The stretch of 1 gives spare height to the pages, not to the group above them.
    v->addWidget(a.Seiten, 1);
    return a;
}

QPushButton *Tabellenassistent_Knopf(QWidget *Leiste, const char *Name)
{
    auto *b = new QPushButton(QStringLiteral("&Tabellenassistent"), Leiste);
    b->setObjectName(QString::fromLatin1(Name));
    b->setToolTip(QStringLiteral(" Eingabeunterstützung "));
    // Positions are fixed because the bar is used without a layout: this button ends at 40 + 120 =
    // 160, and the lookup button starts at 166, which leaves a gap of 6.
    b->setGeometry(40, 4, 120, 31);
    return b;
}

QPushButton *Nachschlage_Knopf(QWidget *Leiste, const char *Name)
{
    auto *b = new QPushButton(QStringLiteral("..."), Leiste);
    b->setObjectName(QString::fromLatin1(Name));
    b->setToolTip(QStringLiteral("Nachschlagetabellen"));
    b->setGeometry(166, 4, 31, 31);
    return b;
}

Gebaeudefenster &Fenster()
{
    // Created on the first call and shared from then on; an entry that was not assigned is an
    // empty std::function, so test it before calling.
    static Gebaeudefenster f;
    return f;
}

} // namespace qz::buildings
