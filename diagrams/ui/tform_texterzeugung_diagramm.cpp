/*
 * Writes a text document for a diagram from a template, under a file name the user can change. The
 * caller supplies the criteria, the statistics tree and the picture beforehand; showEvent proposes
 * the name and accept does the work. There the order counts: target and template are settled
 * before anything is written to the target, the picture goes into the written file, and the
 * document is displayed only after the dialog has closed.
 */
#include "diagrams/ui/tform_texterzeugung_diagramm.h"

#include "core/dialogs.h"
#include "core/ui/dateidialog.h"
#include "core/ui/qz_allgemein.h"
#include "core/zieldatei.h"
#include "diagrams/diagrammtextdokument.h"
#include "documents/tutilsword.h"

#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qz::diagrams;

// A replaceable hook shared by all instances. accept tests it before the call, so an empty
// function simply turns the display off.
std::function<void(const QString &)> TForm_Texterzeugung_Diagramm::Dokument_Zeigen = [](const QString &datei) {
    Zeige_Dokument(datei);
};

TForm_Texterzeugung_Diagramm::TForm_Texterzeugung_Diagramm(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Texterzeugung_Diagramm"));
    setWindowTitle(QStringLiteral("Texterzeugung Diagramm"));
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *hinweis =
        new QLabel(QStringLiteral("Hier können Sie den Dateinamen festlegen, unter dem das Dokument mit dem "
                                  "Diagramm\ngespeichert werden soll. Wenn Sie den vorgeschlagenen "
                                  "Dateinamen verwenden, wird eine bereits\nvorhandene Datei mit diesem "
                                  "Dateinamen überschrieben."),
                   flaeche);
    hinweis->setObjectName(QStringLiteral("LabelHinweis"));
    l->addWidget(hinweis);
    auto *z = new QHBoxLayout;
    Ed_DateiPfadName = new QLineEdit(flaeche);
    Ed_DateiPfadName->setObjectName(QStringLiteral("Ed_DateiPfadName"));
    Ed_DateiPfadName->setMinimumWidth(420);
    BtnDatei = new QPushButton(QStringLiteral("..."), flaeche);
    BtnDatei->setObjectName(QStringLiteral("BtnDatei"));
    BtnDatei->setToolTip(QStringLiteral(" Verzeichnis und Dateiname wählen "));
    BtnDatei->setMaximumWidth(36);
    BtnDatei->setAutoDefault(false);
    z->addWidget(Ed_DateiPfadName, 1);
    z->addWidget(BtnDatei);
    l->addLayout(z);
    Hauptlayout->insertWidget(0, flaeche, 1);
    connect(BtnDatei, &QPushButton::clicked, this, [this] {
        qz::Speicherdialog_Fuer_Feld(this, Ed_DateiPfadName, QString(),
                                     QStringLiteral("Rich Text Format (*.RTF *.rtf)"), QStringLiteral("rtf"));
    });
}

// The text is composed at once and kept in m_kriterien, which accept reads; a call after OK has no
// effect on the document.
void TForm_Texterzeugung_Diagramm::Setze_Kriterien(const QStringList &Beschriftungen, const QStringList &Texte)
{
    m_kriterien = Kriterientext(Beschriftungen, Texte);
}

void TForm_Texterzeugung_Diagramm::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    // The proposal is entered only once, so a later show event does not overwrite a name the user
    // has changed.
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // Settings already supplied by the caller take precedence over those of the program.
    if (!Einstellungen)
        Einstellungen = qz::documents::Texteinstellungen::Aus_Programm(nullptr);
    Ed_DateiPfadName->setText(Vorgabe_Zieldatei(*Einstellungen));
}

void TForm_Texterzeugung_Diagramm::accept()
{
    // Repeated from showEvent because accept dereferences the settings and may be called without
    // the dialog having been shown.
    if (!Einstellungen)
        Einstellungen = qz::documents::Texteinstellungen::Aus_Programm(nullptr);
    const QString statistik = Statistiktext(m_baum);
    // a relative name lies in the folder the name was proposed in; an
    // existing document other than the proposal is replaced when agreed
    const QString vorschlag = Vorgabe_Zieldatei(*Einstellungen);
    // Both the chosen name and the proposal pass through Zieldatei, so the check below compares
    // two names of the same form.
    const QString ziel = Zieldatei(qz::Zieldatei_Im_Ordner(Ed_DateiPfadName->text(), vorschlag));
    // A refusal leaves the dialog open with the name still in the field, and the existing document
    // is untouched.
    if (!qz::Ersetzen_Erlaubt(ziel, Zieldatei(vorschlag)))
        return;
    // Comes before the check, which looks for the template in the same folder.
    Vorlage_Bereitstellen(Einstellungen->Pfad_Textvorlagen);
    const QString vorlage = Vorlage_Pruefen(Einstellungen->Pfad_Textvorlagen);
    if (vorlage.isEmpty()) {
        QApplication::beep();
        return;
    }
    const qz::documents::Tauschliste paare = Platzhalter(*Einstellungen, statistik, m_kriterien, QDate::currentDate());
    // m_dokument is set only after successful writing; an empty value suppresses the display at
    // the end.
    if (Dokument_Schreiben(vorlage, ziel, paare))
        m_dokument = ziel;
    try {
        // The object lives only inside this block and is released before the finished file is
        // displayed. A failure with the picture is reported, but the dialog still closes and the
        // text written so far is kept.
        std::unique_ptr<qz::documents::TUtilsWord> word = qz::documents::TUtilsWord::Erzeugen();
        Bild_Einfuegen(*word, ziel, Bild);
    } catch (const std::exception &e) {
        MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
    }
    TForm_StdDlg::accept();
    // the finished file, picture included, is what the clerk gets to see
    if (!m_dokument.isEmpty() && Einstellungen->Word_Starten && Dokument_Zeigen)
        Dokument_Zeigen(m_dokument);
}
