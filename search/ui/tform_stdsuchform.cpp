/*
 * Empties the criteria controls of a window by walking its object tree, and checks an edit's text
 * when the focus leaves it. The reset button of the dialog base runs the virtual Zuruecksetzen,
 * which starts that walk unless a window overrides it. A bound edit carries a filter object that
 * calls Pruefen on focus loss; Pruefen reports a refused text and takes the focus back.
 */
#include "search/ui/tform_stdsuchform.h"

#include "core/dialogs.h"
#include "search/profiles/suchkomponenten.h"
#include "widgets/controls/ui/qzdatenfeld.h"
#include "widgets/controls/ui/tbmdateedit.h"
#include "widgets/controls/ui/tqz_searchedit.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace qz::search {

namespace {

// The first cast that fits ends the chain, so the special edits are tested before the plain
// QLineEdit. A search edit with AllowLoad off therefore keeps its text when alleSuchedits is
// false; it does not fall through to the general branch.
void ssfZuruecksetzen(QWidget *w, bool alleSuchedits)
{
    if (auto *d = qobject_cast<TBmDateEdit *>(w)) {
        d->clear();
    } else if (auto *s = qobject_cast<TQZ_SearchEdit *>(w)) {
        if (alleSuchedits || s->AllowLoad)
            s->clear();
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // the line edit inside an editable combo box belongs to the box
        if (!qobject_cast<QComboBox *>(e->parentWidget()))
            e->clear();
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // Typed text need not belong to an entry, so an editable box loses both its index and its
        // text. A fixed list with entries goes to index 0, an empty one to -1.
        if (c->isEditable()) {
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        } else {
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        }
    }
}

// Runs the check once when the edit loses the focus.
class ssfPruefer : public QObject
{
public:
    ssfPruefer(QLineEdit *edit, Suchfeldpruefung::Art art)
        : QObject(edit)
        , m_art(art)
    { }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // leaving the form (its cancel button, Escape, another window) is
        // no leaving of the field: the criteria are discarded anyway
        if (e->type() == QEvent::FocusOut && !m_aktiv && !Form_Verlassen(static_cast<QWidget *>(o))
            && !Nur_Fensterwechsel(static_cast<QFocusEvent *>(e))) {
            // The message shown by Pruefen moves the focus itself; the flag keeps a focus loss
            // during that time from starting a second check.
            m_aktiv = true;
            QPointer<QLineEdit> edit = static_cast<QLineEdit *>(o);
            Pruefen(edit, m_art);
            m_aktiv = false;
        }
        // The event is passed on in every case, so the edit still does its own focus handling.
        return false;
    }

private:
    static bool Form_Verlassen(QWidget *edit)
    {
        if (!edit->window()->isVisible())
            return true;
        // Qt has already set the new focus widget when it delivers the focus loss, so this is the
        // button the clerk went to.
        const auto *knopf = qobject_cast<TQZBitBtn *>(QApplication::focusWidget());
        return knopf && knopf->window() == edit->window()
               && (knopf->Cancel() || knopf->ModalResult() == ModalResult::Cancel);
    }

    Suchfeldpruefung::Art m_art;
    bool m_aktiv = false;
};

} // namespace

void Suchfelder_Zuruecksetzen(QObject *Formular, bool Alle_Suchedits)
{
    // the controls of embedded criteria pages and dialogs are theirs
    for (QObject *k : Formular->children()) {
        // Skips the whole subtree of an embedded form. The starting object itself is not tested,
        // which lets a page reset its own controls.
        if (Ist_Suchformular(k))
            continue;
        if (auto *w = qobject_cast<QWidget *>(k))
            ssfZuruecksetzen(w, Alle_Suchedits);
        Suchfelder_Zuruecksetzen(k, Alle_Suchedits);
    }
}

bool Pruefen(QLineEdit *Edit, Suchfeldpruefung::Art Art)
{
    if (!Edit)
        return true;
    const QString meldung = Suchfeldpruefung::Meldung(Art, Edit->text());
    if (meldung.isEmpty())
        return true;
    // the field by the caption beside it
    const QString name = Beschriftung_von(Edit);
    MessageDlg(name.isEmpty() ? meldung : QStringLiteral("Feld \"%1\": %2").arg(name, meldung),
               MessageType::Information, DialogButton::Ok);
    // Comes after the message is closed, since the message window takes the focus while it is
    // open.
    Edit->setFocus();
    return false;
}

void Pruefung_Binden(QLineEdit *Edit, Suchfeldpruefung::Art Art)
{
    // The edit owns the filter, so both go together. A second call adds another check and does not
    // replace the first.
    Edit->installEventFilter(new ssfPruefer(Edit, Art));
}

} // namespace qz::search

TForm_StdSuchForm::TForm_StdSuchForm(QWidget *owner)
    : Suchpruefungen(owner)
{
    Bb_Zuruecksetzen = new TQZBitBtn(QStringLiteral("Zurücksetzen"), Panel_X);
    Bb_Zuruecksetzen->setObjectName(QStringLiteral("Bb_Zuruecksetzen"));
    Bb_Zuruecksetzen->setGeometry(6, 4, 102, 31);
    Bb_Zuruecksetzen->setToolTip(QStringLiteral(" Alle Felder löschen "));
    connect(Bb_Zuruecksetzen, &QPushButton::clicked, this, [this] { Bb_ZuruecksetzenClick(); });
}

void TForm_StdSuchForm::FormCreate()
{
    // Both profile fields are back at 0 after this call, so a profile to be loaded has to be set
    // later.
    TForm_StdDlg::FormCreate();
    Profil_Art = 0;
    Profil_ID = 0;
}

void TForm_StdSuchForm::Zuruecksetzen()
{
    qz::search::Suchfelder_Zuruecksetzen(this, false);
}

TForm_StdTS_Suche::TForm_StdTS_Suche(QWidget *owner)
    : Suchpruefungen(owner)
{
    // a child without caption and with a thin frame, filling its tab
    setWindowFlags(Qt::Widget);
    resize(768, 413);
}
