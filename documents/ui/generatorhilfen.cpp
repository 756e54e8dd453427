/*
 * Small helpers that document generators call while they run: a scoped busy cursor, progress
 * callback, form lookups and one-field reads from building records. Each tolerates a missing form,
 * field or module by returning null, an empty function or empty text, so a generator can go on
 * without checking first.
 */
#include "documents/ui/generatorhilfen.h"

#include "core/dienste.h"
#include "core/tdm_datenbanken.h"
#include "documents/ui/tform_texterzeugung_rtf.h"
#include "nhk/tdm_nhk_text.h"
#include "platform/data/query.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>

namespace qz::documents {

namespace {

QString feldtext(data::DataSet &q, const QString &feld)
{
    const data::Field *f = q.eof() ? nullptr : q.findField(feld);
    return f ? f->displayText() : QString();
}

} // namespace

Wartecursor::Wartecursor()
{
    // Qt stacks override cursors, so nested objects work as long as each push here meets one pop
    // in the destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Wartecursor::~Wartecursor()
{
    QApplication::restoreOverrideCursor();
}

std::function<void(int, int)> Fortschritt(TForm_Texterzeugung_RTF &f)
{
    return [&f](int position, int anzahl) {
        // A maximum of 0 would turn the bar into an endless busy animation, hence at least 1; with
        // anzahl 0 the bar is hidden. The returned function holds the dialog by reference and must
        // not outlive it.
        f.ProgressBar->setMaximum(qMax(anzahl, 1));
        f.ProgressBar->setValue(position);
        f.ProgressBar->setVisible(anzahl > 0);
        QCoreApplication::processEvents();
    };
}

QString Dialogpfad(const TForm_Texterzeugung_RTF &f)
{
    return QDir::fromNativeSeparators(f.Ed_DateiPfadName->text());
}

QWidget *Kriterienformular(const char *klasse)
{
    if (!klasse)
        return nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (w->inherits(klasse))
            return w;
    return nullptr;
}

std::function<QString(const QString &)> Kriterien_Von(QWidget *formular)
{
    if (!formular)
        return {};
    return [formular](const QString &feld) {
        const QLineEdit *e = formular->findChild<QLineEdit *>(feld);
        return e ? e->text() : QString();
    };
}

data::DataSet *Ausgabeliste(TDM_Datenbanken *dm)
{
    return dm ? dm->Dienste().Suchliste.Ausgabe() : nullptr;
}

QString NHK_Wert(int gebaeude, bool nhk2010, const QString &feld)
{
    QString wert;
    if (nhk2010 && DM_NHK2010_Text) {
        if (DM_NHK2010_Text->Open_NHK2010(gebaeude))
            wert = feldtext(DM_NHK2010_Text->IBQuery_NHK_2010(), feld);
        // The field's text is already copied, and closing also follows a failed open.
        DM_NHK2010_Text->Close_NHK2010();
    } else if (!nhk2010 && DM_NHK2000_Text) {
        if (DM_NHK2000_Text->Open_NHK2000(gebaeude))
            wert = feldtext(DM_NHK2000_Text->IBQuery_NHK_2000(), feld);
        DM_NHK2000_Text->Close_NHK2000();
    }
    return wert;
}

} // namespace qz::documents
