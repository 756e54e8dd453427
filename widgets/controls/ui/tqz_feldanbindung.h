#pragma once

#include "platform/data/datasource.h"
#include "platform/data/fielddatalink.h"
#include "widgets/controls/ui/qzdatenfeld.h"

#include <QString>
#include <QWidget>

// What every data-aware control of the kit shares: its field link, kept as
// the child object named kDatenlinkName, and the data source, field and
// read-only switch it publishes through that link. Steuerelement is the Qt
// widget the control builds on; the control reacts to the link's events
// and sets its own look when the read-only switch changes.
template <class Steuerelement>
class TQZ_Feldanbindung : public Steuerelement
{
public:
    qz::data::DataSource *DataSource() const { return m_link->dataSource(); }
    void SetDataSource(qz::data::DataSource *source) { m_link->setDataSource(source); }
    QString DataField() const { return m_link->fieldName(); }
    void SetDataField(const QString &field) { m_link->setFieldName(field); }
    bool ReadOnly() const { return m_link->isReadOnly(); }

    qz::data::FieldDataLink &Link() const { return *m_link; }
    qz::data::Field *Field() const { return m_link->field(); }

protected:
    explicit TQZ_Feldanbindung(QWidget *parent)
        : Steuerelement(parent)
        , m_link(new qz::data::FieldDataLink(this))
    {
        m_link->setObjectName(QLatin1String(qz::kDatenlinkName));
    }

    // The user changed the text: the dataset goes into edit state and the
    // field counts as modified. Where the field cannot be changed, anzeigen
    // shows its value again; an edit the dataset refused was shown as a
    // message and the control keeps the input.
    template <class Anzeigen>
    void Eingabe_Beginnen(Anzeigen anzeigen)
    {
        bool ok = false;
        if (qz::Eingabe_Schreiben([&] { ok = m_link->edit(); })) {
            if (ok)
                m_link->modified();
            else
                anzeigen();
        }
    }

    qz::data::FieldDataLink *m_link;
};
