#pragma once

#include "platform/db/MemoryDataSet.h"

namespace orv {
class DataSet;
class IBDatabase;
class IBTransaction;
}

// ITINERARIO: the courier's list as the itinerary prints it, one row per protocol.
class ItineraryData : public orv::MemoryDataSet
{
    Q_OBJECT

public:
    explicit ItineraryData(QObject *owner = nullptr);
};

// Fills the itinerary with the rows of a courier list (the workspace's, whose fields bear the
// itinerary's names), from the first, in list order, without moving the list; then goes to
// the first row.
void CopyItinerary(orv::DataSet &courierList, ItineraryData &itinerary);

// Fills the itinerary with the courier's open protocols, as the workspace's courier list
// holds them (texts in upper case, ordered by protocol), and goes to the first row.
void ReadItinerary(orv::IBDatabase *database, orv::IBTransaction *transaction, int courierId, ItineraryData &itinerary);
