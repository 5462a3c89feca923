#pragma once

#include "app/reports/ReceiptData.h"

// Item lines per page: 19 on a graphic page, 17 on a text page.
constexpr int graphicLinesPerPage = 19;
constexpr int textLinesPerPage = 17;

// The item lines of a protocol's pages: a new page when one is full, each document's wrapped
// note after it; in text mode the last page keeps room for the two signature lines (a new
// page when fewer than three lines are left) and ends with them. Every protocol has at least
// one block in text mode, the signature lines' (none in graphic mode without documents).
QList<PageBlock> BuildPageBlocks(const QList<ReceiptDocument> &documents, bool textMode);

// The pages of every master row: as many per copy as its blocks (at least one), numbered
// within the copy, ordered by protocol, copy and page. The masters must outlive the pages.
QList<ReceiptPage> BuildReceiptPages(const ReceiptSource &source, bool textMode);
