#pragma once

#include "forms/screen.h"
#include "print/document.h"

namespace velkor {

/// Shows a document's pages, prints it and saves it as PDF.
class PreviewScreen : public Screen {
public:
    PreviewScreen(MainWindow& window, std::unique_ptr<Document> document);

    [[nodiscard]] const Document& document() const { return *document_; }

private:
    void print();
    void saveAsPdf();

    MainWindow& window_;
    std::unique_ptr<Document> document_;
};

} // namespace velkor
