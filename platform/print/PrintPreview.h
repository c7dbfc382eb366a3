#pragma once
// The preview window of a printout: the client's pages drawn on screen, one or two at a
// time, with print, next and previous page, one or two pages, zoom and close.
//
// The preview opens without blocking (modal to its owner's window, so the program beneath
// waits) and belongs to the run from the client's preparePrinting to its endPrinting, which
// runs when the preview closes. Pages are drawn when they are shown, following the page
// loop's rule (a page exists when the base rule and the client's preparePage say so),
// never beyond kPageBound. Print sends the pages through the print dialog and closes the
// preview once they are printed.

#include "platform/print/PageLoop.h"

#include <QImage>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QScrollArea;

namespace platform {

class PrintPreview : public QWidget {
public:
    enum class Button { Print, Next, Previous, TwoPages, ZoomIn, ZoomOut, Close };

    // The open preview, nullptr when none.
    static PrintPreview* current();
    ~PrintPreview() override;

    // The first page shown.
    int currentPage() const { return page_; }
    bool showsTwoPages() const { return twoPages_; }
    // Dots an inch the pages are drawn with on screen.
    int resolution() const;
    // Whether the page exists (the client is asked to prepare it).
    bool hasPage(int page);
    // The page drawn at the preview's resolution; a null image when it does not exist.
    QImage pageImage(int page);
    // Draws the page onto another context in the 0.1 mm mapping; false when it does not
    // exist.
    bool drawPage(int page, DrawContext& dc);
    // The text below the buttons: "Page 3" or "Pages 3-4".
    std::string statusText() const;

    QAbstractButton* button(Button which) const;
    void nextPage();
    void previousPage();
    void setTwoPages(bool two);
    void zoomIn();
    void zoomOut();
    // The print dialog, then the pages to the printer; the preview closes when they went
    // out. The result of that printout.
    PrintResult printPages();
    void closePreview();

    const PrintInfo& info() const { return info_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend PrintPreview* openPrintPreview(PrintClient&, QWidget*);
    PrintPreview(PrintClient& client, PrintInfo info, QWidget* owner);
    class PageView;

    void refresh();
    bool prepare(int page, DrawContext& dc);
    void finishRun();

    PrintClient& client_;
    PrintInfo info_;
    int page_ = 1;
    bool twoPages_ = false;
    int zoomStep_ = 2;
    bool ended_ = false;
    QImage measure_;  // the context pages are prepared on, at a printer's resolution
    std::vector<QAbstractButton*> buttons_;
    QLabel* status_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
};

// Runs the client's preparePrinting for the preview and opens the preview window; nullptr
// when the client cancelled.
PrintPreview* openPrintPreview(PrintClient& client, QWidget* owner);

} // namespace platform
