#pragma once

#include <QByteArray>
#include <stdexcept>
#include <vector>

class SafeFile;

// One PDF out of several written apart: each part is a whole document as QPdfWriter writes it,
// holding some of the pages, and PdfJoiner puts the parts' pages, in order, into one document.
// The parts' objects are copied as they are, renumbered in their dictionaries only (content and
// font streams are copied byte for byte), so every page looks as its part drew it. Each part
// keeps the fonts it embedded; their subset names are made unique across the parts.

// QPdfWriter wrote something the joiner does not read (a Qt with another PDF layout): the caller
// writes the document in one piece instead.
class PdfPartUnreadable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct PdfPart
{
    struct Object
    {
        int number = 0;
        qsizetype start = 0; // "N 0 obj"
        qsizetype end = 0;   // past "endobj" and its line end
    };
    QByteArray data;
    std::vector<Object> objects; // in file order
    int root = 0;
    int info = 0;
    int pages = 0;
    std::vector<int> kids; // page objects in page order
    QByteArray trailer;    // the trailer dictionary, "<< ... >>"

    // Reads QPdfWriter's output; throws PdfPartUnreadable.
    static PdfPart read(QByteArray pdf);
};

class PdfJoiner final
{
public:
    explicit PdfJoiner(SafeFile &file) : m_file(file) {}
    // The parts in order; the document information and catalog are those of the first.
    void append(const PdfPart &part);
    // The page tree, the cross-reference table and the trailer.
    void finish();

private:
    void write(const QByteArray &bytes);
    void writeObject(int number, const QByteArray &bytes);

    SafeFile &m_file;
    qint64 m_offset = 0;
    int m_parts = 0;
    int m_next = 2; // 1 is the page tree
    std::vector<qint64> m_objectOffsets{0, 0};
    std::vector<int> m_kids;
    QByteArray m_pagesTemplate; // the first part's page tree, renumbered
    QByteArray m_trailer;       // the first part's trailer, renumbered
};
