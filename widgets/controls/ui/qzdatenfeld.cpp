#include "widgets/controls/ui/qzdatenfeld.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "platform/data/fielddatalink.h"
#include "platform/data/ui/databinding.h"
#include "widgets/controls/ui/tbmdbdateedit.h"

#include <QFocusEvent>
#include <QWidget>

namespace qz {

data::DataSet *Datenfeld::DataSet() const
{
    return DataSource ? DataSource->dataSet() : nullptr;
}

data::Field *Datenfeld::Field() const
{
    data::DataSet *ds = DataSet();
    return ds && ds->isActive() && !DataField.isEmpty() ? ds->findField(DataField) : nullptr;
}

Datenfeld Datenfeld_von(const QWidget *control)
{
    Datenfeld d;
    if (!control)
        return d;
    if (auto *b = data::DataBinding::of(const_cast<QWidget *>(control))) {
        d.Link = &b->link();
        d.DataSource = d.Link->dataSource();
        d.DataField = d.Link->fieldName();
        return d;
    }
    const QVariant source = control->property("DataSource");
    const QVariant field = control->property("DataField");
    if (!source.isValid() && !field.isValid())
        return d;
    d.DataSource = qobject_cast<data::DataSource *>(source.value<QObject *>());
    if (!d.DataSource && source.canConvert<data::DataSource *>())
        d.DataSource = source.value<data::DataSource *>();
    d.DataField = field.toString();
    d.Link = control->findChild<data::FieldDataLink *>(QLatin1String(kDatenlinkName), Qt::FindDirectChildrenOnly);
    return d;
}

bool Eingabe_Vorab_Schreiben(QWidget *control)
{
    // (the date edit keeps its link as a member, without the properties)
    auto *datum = qobject_cast<TBmDbDateEdit *>(control);
    data::FieldDataLink *link = datum ? &datum->DataLink() : Datenfeld_von(control).Link;
    if (!link || !link->isModified())
        return true;
    try {
        link->updateRecord();
        return true;
    } catch (...) {
        return false;
    }
}

bool Nur_Fensterwechsel(const QFocusEvent *e)
{
    return e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason;
}

void Deaktiviert_Lesbar(QWidget *control)
{
    QPalette p = control->palette();
    const QColor text = toQColor(kClWindowText);
    const QColor hg = p.color(QPalette::Active, QPalette::Base);
    if (p.color(QPalette::Disabled, QPalette::Text) == text && p.color(QPalette::Disabled, QPalette::Base) == hg)
        return; // also ends the palette change our own setPalette raises
    p.setColor(QPalette::Disabled, QPalette::Text, text);
    p.setColor(QPalette::Disabled, QPalette::Base, hg);
    control->setPalette(p);
}

bool Eingabe_Schreiben(const std::function<void()> &schreiben)
{
    QString fehler;
    try {
        schreiben();
        return true;
    } catch (const data::Abort &) {
        return false; // refused without a message
    } catch (const DatabaseError &e) {
        fehler = e.message();
    } catch (const Exception &e) {
        fehler = e.message();
    }
    MessageDlg(fehler, MessageType::Error, DialogButton::Ok);
    return false;
}

} // namespace qz
