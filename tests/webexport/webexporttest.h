#pragma once

// Key-table folders of the web-edition export's tests: one XML file per
// table, written as the office supplies them.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace qz::test {

class Schluesselordner
{
public:
    Schluesselordner() { QDir(m_dir.path()).mkpath(QStringLiteral("Steuerung")); }
    QString Pfad() const { return m_dir.path(); }

    // An output table of a field: pairs of the database text and the key text.
    void Tabelle(const QString &feld, const std::vector<std::pair<QString, QString>> &paare)
    {
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n");
        for (const auto &[quendra, ausgabe] : paare)
            xml +=
                QStringLiteral("  <%1><quendra>%2</quendra><ausgabe>%3</ausgabe></%1>\n").arg(feld, quendra, ausgabe);
        xml += QStringLiteral("</root>\n");
        Datei(feld + QStringLiteral(".xml"), xml);
    }
    // The control table of the land features.
    void Steuerung(const std::vector<std::pair<QString, QString>> &paare)
    {
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n");
        for (const auto &[bez, zuordnung] : paare)
            xml += QStringLiteral("  <Steuerung_Besonderheiten><bezeichnung>%1</bezeichnung>"
                                  "<tabellen_zuordnung>%2</tabellen_zuordnung></Steuerung_Besonderheiten>\n")
                       .arg(bez, zuordnung);
        xml += QStringLiteral("</root>\n");
        Datei(QStringLiteral("Steuerung/Steuerung_Besonderheiten.xml"), xml);
    }
    void Datei(const QString &name, const QString &inhalt)
    {
        QFile f(QDir(m_dir.path()).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(inhalt.toUtf8());
    }

private:
    QTemporaryDir m_dir;
};

} // namespace qz::test
