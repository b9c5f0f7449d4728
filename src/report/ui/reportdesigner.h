#pragma once

#include "report/layout.h"
#include "report/reportdata.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The designer window: edits a layout (page, bands, items and their properties; add, remove,
// move) with a live preview of the first page over the analysis rows. "Kaydet" writes the layout
// back to its file and closes; "İptal" closes and changes nothing.
class ReportDesigner final : public QDialog
{
    Q_OBJECT

public:
    ReportDesigner(ReportLayout layout, QString path, const ReportData &data, QWidget *parent = nullptr);

    const ReportLayout &layout() const { return m_layout; }
    // Selection: band index, and item index within it or -1 for the band itself; band -1 is the page.
    void select(int band, int item);
    int selectedItem() const { return m_item; }

    // Editing, as the buttons and property fields do it.
    void addBand(BandType type);
    void addItem(ItemKind kind);
    void removeSelected();
    void moveSelected(int delta); // earlier (-1) or later (+1) in its list
    ReportItem *currentItem();
    ReportBand *currentBand();
    // Applies a change made to the selected item or band through the accessors above.
    void changed();

    // Checks the layout, writes it safely and accepts the dialog; shows the fault and stays open
    // otherwise.
    bool save();
    // The preview's page text, for checks: each item's text.
    QStringList previewTexts() const { return m_previewTexts; }

private:
    void buildForms();
    void rebuildTree();
    void showProperties();
    void readProperties();
    void updatePreview();

    ReportLayout m_layout;
    QString m_path;
    const ReportData &m_data;
    int m_band = -1;
    int m_item = -1;
    bool m_loading = false;
    QStringList m_previewTexts;

    QTreeWidget *m_tree = nullptr;
    QStackedWidget *m_forms = nullptr;
    QLabel *m_preview = nullptr;
    QLabel *m_previewNote = nullptr;

    // Page
    QLineEdit *m_title = nullptr;
    QComboBox *m_pageSize = nullptr;
    QComboBox *m_orientation = nullptr;
    QDoubleSpinBox *m_margins[4] = {};
    // Band
    QDoubleSpinBox *m_bandHeight = nullptr;
    QComboBox *m_groupField = nullptr;
    // Item
    QComboBox *m_kind = nullptr;
    QLineEdit *m_text = nullptr;
    QComboBox *m_field = nullptr;
    QDoubleSpinBox *m_geometry[4] = {}; // x, y, width, height
    QComboBox *m_align = nullptr;
    QFontComboBox *m_font = nullptr;
    QDoubleSpinBox *m_fontSize = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QComboBox *m_pattern = nullptr;
    QComboBox *m_frame = nullptr;
};
