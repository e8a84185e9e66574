#pragma once

#include "forms/screen.h"
#include "print/document.h"

namespace velkor {

/// Shows a document's pages, prints it and saves it as PDF.
class PreviewScreen : public Screen {
public:
    /// With `onDefaultPrinter`, "Print" prints every page on the default printer without asking.
    PreviewScreen(MainWindow& window, std::unique_ptr<Document> document, bool onDefaultPrinter = false);

    [[nodiscard]] const Document& document() const { return *document_; }

private:
    void print();
    void saveAsPdf();

    MainWindow& window_;
    std::unique_ptr<Document> document_;
    bool onDefaultPrinter_;
};

} // namespace velkor
