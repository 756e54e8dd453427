#pragma once

// "Texterzeugung Diagramm": writes the text document of a diagram under a
// name the clerk chooses and hands it to the word processor, which puts the
// chart picture in place of "@DIAGRAMM@" and saves it; the finished file is
// then shown to the clerk when the word processor is to be started.

#include "diagrams/diagrammkennwerte.h"
#include "documents/texteinstellungen.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

class TForm_Texterzeugung_Diagramm : public TForm_StdDlg
{
    Q_OBJECT
public:
    void accept() override;
    explicit TForm_Texterzeugung_Diagramm(QWidget *owner = nullptr);

    // The picture of the chart.
    QString Bild;
    // The settings (folders, letterhead, user), set by the diagram window;
    // unset, the program's settings without a user are read on show.
    std::optional<qz::documents::Texteinstellungen> Einstellungen;
    void Setze_Kennwerte(const QList<qz::diagrams::Kennwertgruppe> &Baum) { m_baum = Baum; }
    void Setze_Kriterien(const QStringList &Beschriftungen, const QStringList &Texte);
    // Shows the finished document (the desktop's program for it; else the
    // clerk is told where it lies).
    static std::function<void(const QString &)> Dokument_Zeigen;
    // The document written by the last OK (empty before).
    QString Dokument() const { return m_dokument; }

    QLineEdit *Ed_DateiPfadName;
    QPushButton *BtnDatei;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QList<qz::diagrams::Kennwertgruppe> m_baum;
    QString m_kriterien;
    QString m_dokument;
    bool m_gezeigt = false;
};
