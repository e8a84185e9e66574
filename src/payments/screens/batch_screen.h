#pragma once

#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "payments/batches.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `cbatch`: the user's current batch, its reports, and for an administrator the closing of batches.
class BatchScreen : public Screen {
public:
    explicit BatchScreen(Desk desk);

private:
    void show();
    void create();

    Desk desk_;
    Batches batches_;
    Readout* current_;
    TextField* newBatch_;
    Grid<OpenBatch>* open_;
    DateField* from_;
    DateField* to_;
};

/// `batchpick` with the open batches, which it can also close; `batchpick3` with the closed ones, to reprint.
class BatchPickScreen : public Screen {
public:
    BatchPickScreen(Desk desk, bool closed);

private:
    QString picked();

    Desk desk_;
    Batches batches_;
    Grid<OpenBatch>* list_;
    Readout* batch_;
};

/// The older `changebatch`, which no button shows: a new batch by name, without a confirmation.
class ChangeBatchScreen : public Screen {
public:
    explicit ChangeBatchScreen(Desk desk);

private:
    Batches batches_;
    Readout* current_;
    TextField* newBatch_;
};

/// The older `batchpick2`, which no button shows: the user's open batches, to make one current.
class OpenBatchesScreen : public Screen {
public:
    explicit OpenBatchesScreen(Desk desk);

private:
    Batches batches_;
    Grid<OpenBatch>* list_;
};

} // namespace velkor
