/*
 * Shows one database field in a line edit, as edit text while it has the focus and as display text
 * otherwise. The link's callbacks refresh the text and the write lock; typing begins an input that
 * is written on leaving or dropped by Escape.
 */
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QKeyEvent>

TQZ_DBEdit::TQZ_DBEdit(QWidget *parent)
    : TQZ_Feldanbindung(parent)
{
    m_link->onDataChange = [this] { Anzeigen(); };
    m_link->onActiveChange = [this] { Schreibschutz_Anzeigen(); };
    m_link->onEditingChange = [this] { Schreibschutz_Anzeigen(); };
    m_link->onUpdateData = [this] {
        if (qz::data::Field *f = m_link->field())
            f->setText(text());
    };
    // textEdited comes from the user's editing, not from setText.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_zeigt)
            Eingabe_Beginnen([this] { Anzeigen(); });
    });
}

void TQZ_DBEdit::SetReadOnly(bool on)
{
    m_link->setReadOnly(on);
    Schreibschutz_Anzeigen();
}

void TQZ_DBEdit::Anzeigen()
{
    qz::data::Field *f = m_link->field();
    m_zeigt = true;
    if (!f)
        clear();
    else
        setText(Hat_Fokus() ? f->text() : f->displayText());
    m_zeigt = false;
    Schreibschutz_Anzeigen();
}

void TQZ_DBEdit::Schreibschutz_Anzeigen()
{
    // The lock follows the link's canModify, not the ReadOnly setting directly.
    QLineEdit::setReadOnly(!m_link->canModify());
}

void TQZ_DBEdit::Betreten()
{
    // An input not yet written must not be overwritten by the field's value.
    if (!m_link->isModified())
        Anzeigen(); // the edit text inside
}

void TQZ_DBEdit::Verlassen()
{
    if (m_link->isModified() && !qz::Eingabe_Schreiben([this] { m_link->updateRecord(); }, this)) {
        // Anzeigen is skipped after a failed write, so the typed text stays for correction.
        setFocus();
        return;
    }
    Anzeigen(); // the display text outside
}

bool TQZ_DBEdit::event(QEvent *e)
{
    // Escape over an input drops the input: it reaches keyPressEvent before
    // a dialog's Cancel button takes it as its shortcut and drops the record
    if (e->type() == QEvent::ShortcutOverride) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // Without a pending input Escape passes on and can still cancel the dialog.
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && m_link->isModified()) {
            e->accept();
            return true;
        }
    }
    return TQZ_Feldanbindung<TQZ_Edit>::event(e);
}

void TQZ_DBEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && m_link->isModified()) {
        m_link->reset();
        selectAll();
        e->accept();
        return;
    }
    TQZ_Edit::keyPressEvent(e);
}
