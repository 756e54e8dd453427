#include "widgets/controls/ui/tqz_dbedit.h"

#include "platform/data/fielddatalink.h"
#include "widgets/controls/ui/qzdatenfeld.h"

#include <QKeyEvent>

using qz::data::Field;
using qz::data::FieldDataLink;

TQZ_DBEdit::TQZ_DBEdit(QWidget *parent)
    : TQZ_Edit(parent)
    , m_link(new FieldDataLink(this))
{
    m_link->setObjectName(QLatin1String(qz::kDatenlinkName));
    m_link->onDataChange = [this] { Anzeigen(); };
    m_link->onActiveChange = [this] { Schreibschutz_Anzeigen(); };
    m_link->onEditingChange = [this] { Schreibschutz_Anzeigen(); };
    m_link->onUpdateData = [this] {
        if (qz::data::Field *f = m_link->field())
            f->setText(text());
    };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_zeigt)
            return;
        bool ok = false;
        if (qz::Eingabe_Schreiben([&] { ok = m_link->edit(); })) {
            if (ok)
                m_link->modified();
            else
                Anzeigen(); // not editable: the field's value again
        }
    });
}

qz::data::DataSource *TQZ_DBEdit::DataSource() const
{
    return m_link->dataSource();
}

void TQZ_DBEdit::SetDataSource(qz::data::DataSource *source)
{
    m_link->setDataSource(source);
}

QString TQZ_DBEdit::DataField() const
{
    return m_link->fieldName();
}

void TQZ_DBEdit::SetDataField(const QString &field)
{
    m_link->setFieldName(field);
}

bool TQZ_DBEdit::ReadOnly() const
{
    return m_link->isReadOnly();
}

void TQZ_DBEdit::SetReadOnly(bool on)
{
    m_link->setReadOnly(on);
    Schreibschutz_Anzeigen();
}

qz::data::Field *TQZ_DBEdit::Field() const
{
    return m_link->field();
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
    setReadOnly(!m_link->canModify());
}

void TQZ_DBEdit::Betreten()
{
    if (!m_link->isModified())
        Anzeigen(); // the edit text inside
}

void TQZ_DBEdit::Verlassen()
{
    if (m_link->isModified() && !qz::Eingabe_Schreiben([this] { m_link->updateRecord(); })) {
        setFocus();
        return;
    }
    Anzeigen(); // the display text outside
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
