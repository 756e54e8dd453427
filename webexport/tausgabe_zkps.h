#pragma once

// The writer of the web-edition export: one XML document (UTF-8, root
// "quendra-export") with one element "t_vertrag" per contract record, its
// fields in field-table order, "mandant" and the containers of its
// sub-records, written straight into a ZIP archive beside the chosen file,
// followed by the exported photo files. The archive is written under a
// temporary name and renamed when complete; the packed files (and a document
// of the same name left from before) are removed afterwards, so that the
// archive alone remains.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QXmlStreamWriter;

namespace qz::webexport {

class TBaseClass;
class TVertrag;

class TAusgabe_ZKPS
{
public:
    // The chosen file; the document gets the extension ".xml" (appended
    // unless it is exactly ".xml"), the archive ".zip".
    QString Dateiname;

    // Writes the document, packs the archive and removes the packed files;
    // the records' sub-lists are released contract by contract. Raises on
    // any error; nothing is left behind but files already written before.
    void Erzeuge_Exportdatei(const std::vector<std::unique_ptr<TVertrag>> &vertraege);

    // The path of the document and of the archive for a chosen name.
    static QString XML_Pfad(const QString &dateiname);
    static QString Zip_Pfad(const QString &xmlPfad);

private:
    void Schreibe_Vertrag(QXmlStreamWriter &xml, TVertrag &vertrag);
    static void Schreibe_Felder(QXmlStreamWriter &xml, const TBaseClass &satz);
    void Sammle_Fotodateien(const TVertrag &vertrag);
    // Adds the collected photo files to the open archive (a zipFile).
    void Packe_Fotos(void *zip, const QString &zipPfad);
    void Loesche_Dateien(const QString &xmlPfad);

    QStringList m_packliste;
};

} // namespace qz::webexport
