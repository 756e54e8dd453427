/*
 * Runs the dialogs for picking a file or folder and for naming a file to save. Dateidialog shows
 * its own window for opening and for folders but passes saving on to Speicherdialog. Both save
 * dialogs get the name through the replaceable function behind Speicherdialog_Eingabe and repeat
 * until a name is accepted or the input is blank. Speicherdialog settles the target through
 * Speicherziel at once, while Speicherdialog_Fuer_Feld only rejects names for which
 * Dateiname_Grund gives a reason and fills the field.
 */
#include "core/ui/dateidialog.h"

#include "core/dialogs.h"
#include "core/zieldatei.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeView>

namespace {

// Large enough, the columns of the detail list as wide as their contents
// (a desktop's native dialog has no such list).
void dateidialog_einrichten(QFileDialog &d)
{
    d.setViewMode(QFileDialog::Detail);
    d.resize(820, 480);
    for (QTreeView *liste : d.findChildren<QTreeView *>()) {
        QHeaderView *kopf = liste->header();
        kopf->setMinimumSectionSize(60);
        kopf->setSectionResizeMode(QHeaderView::ResizeToContents);
        // A stretched last section would fill the leftover width instead of following its
        // contents.
        kopf->setStretchLastSection(false);
    }
}

} // namespace

QString qz::Dateidialog(QWidget *besitzer, Dateidialogart art, const QString &titel, const QString &ordner,
                        const QString &filter, const QString &endung)
{
    // the name the program writes is the name the check asks about
    if (art == Dateidialogart::Speichern)
        return Speicherdialog(besitzer, titel, ordner, filter, endung);
    QFileDialog d(besitzer, titel, ordner, filter);
    switch (art) {
    case Dateidialogart::Oeffnen:
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
        break;
    case Dateidialogart::Speichern: break; // Speicherdialog above
    case Dateidialogart::Ordner:
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!endung.isEmpty())
        d.setDefaultSuffix(endung);
    dateidialog_einrichten(d);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

// Hands out a reference to one static function object, so assigning to the result replaces the
// input for both save dialogs from then on, until the old function is put back.
std::function<QString(QWidget *, const qz::Speicherfrage &)> &qz::Speicherdialog_Eingabe()
{
    static std::function<QString(QWidget *, const Speicherfrage &)> eingabe = [](QWidget *besitzer,
                                                                                 const Speicherfrage &frage) {
        // no ending added and no question here: Speicherziel does both
        QFileDialog d(besitzer, frage.titel, frage.vorschlag, frage.filter);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        d.setOption(QFileDialog::DontConfirmOverwrite);
        const QFileInfo v(frage.vorschlag);
        // For "C:/Berichte/Plan.pdf" the dialog opens in C:/Berichte with Plan.pdf as the name. An
        // existing folder skips this, otherwise its last part would be offered as a file name.
        if (!frage.vorschlag.isEmpty() && !v.isDir()) {
            d.setDirectory(v.absolutePath());
            d.selectFile(v.fileName());
        }
        dateidialog_einrichten(d);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return QString();
        // Null when the caller has no use for the filter, as in Speicherdialog_Fuer_Feld. A
        // cancelled dialog leaves the target untouched.
        if (frage.filterGewaehlt)
            *frage.filterGewaehlt = d.selectedNameFilter();
        return d.selectedFiles().constFirst();
    };
    return eingabe;
}

QString qz::Speicherdialog(QWidget *besitzer, const QString &titel, const QString &vorschlag, const QString &filter,
                           const QString &endung, const QStringList &zusaetze, QString *filterGewaehlt)
{
    // Only the offer changes from round to round; vorschlag stays the base against which each
    // entered name is resolved.
    QString angebot = vorschlag;
    while (true) {
        QString gewaehlt;
        const QString eingabe = Speicherdialog_Eingabe()(besitzer, {titel, angebot, filter, &gewaehlt});
        // Done before the check for a cancel, so the caller's string is overwritten even when no
        // file is chosen.
        if (filterGewaehlt)
            *filterGewaehlt = gewaehlt;
        if (eingabe.trimmed().isEmpty())
            return QString();
        // without an ending of its own the save writes that of the chosen
        // filter ("PNG-Bilder (*.png)")
        QString ende = endung;
        if (ende.isEmpty()) {
            static const QRegularExpression muster(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)"));
            // Captures the first ending without its dot: "Bilder (*.jpg *.png)" gives "jpg", while
            // "(*.*)" does not match and leaves the ending empty. Without a reported choice the
            // whole filter list is searched, so its first such ending counts.
            ende = muster.match(gewaehlt.isEmpty() ? filter : gewaehlt).captured(1);
        }
        const QString datei = Speicherziel(eingabe, vorschlag, ende, zusaetze);
        if (!datei.isEmpty())
            return datei;
        // refused or not to be replaced: the dialog again, at that name
        angebot = Dateiname_Grund(eingabe).isEmpty() ? Zieldatei_Im_Ordner(eingabe, vorschlag, ende) : vorschlag;
    }
}

bool qz::Speicherdialog_Fuer_Feld(QWidget *besitzer, QLineEdit *feld, const QString &titel, const QString &filter,
                                  const QString &endung)
{
    const QString vorschlag = QDir::fromNativeSeparators(feld->text().trimmed());
    while (true) {
        // No filter is asked back here, so the ending comes from endung alone. After a refused
        // name the dialog starts from the field's original text again.
        const QString eingabe = Speicherdialog_Eingabe()(besitzer, {titel, vorschlag, filter, nullptr});
        if (eingabe.trimmed().isEmpty())
            return false;
        if (const QString grund = Dateiname_Grund(eingabe); !grund.isEmpty()) {
            MessageDlg(grund, MessageType::Error, DialogButton::Ok);
            continue;
        }
        feld->setText(QDir::toNativeSeparators(Zieldatei_Im_Ordner(eingabe, vorschlag, endung)));
        return true;
    }
}

void qz::Dateifeld_Im_Ordner(QLineEdit *feld, const QString &ordner)
{
    // Blanks alone count as empty, and the field's text then stays exactly as it is.
    if (!feld->text().trimmed().isEmpty())
        feld->setText(Zieldatei_Im_Ordner(feld->text(), ordner));
}
