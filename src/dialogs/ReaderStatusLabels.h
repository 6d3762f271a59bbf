#pragma once
// The reader's status in a card dialog: the online text in green and the
// offline text in red, the texts "Set parameters" shows; the dialog shows the
// one that holds when it opens.
class QBoxLayout;
class QLabel;
class QWidget;

struct ReaderStatusLabels {
    QLabel* online = nullptr;
    QLabel* offline = nullptr;
};

// Both labels, named lblOnline and lblOffline, added to `layout`.
ReaderStatusLabels addReaderStatusLabels(QWidget& owner, QBoxLayout& layout);
