#pragma once

namespace orv {

enum class FieldType {
    Unknown,
    String,     // variable-length text
    FixedChar,  // fixed-length text
    SmallInt,
    Integer,
    LargeInt,
    Boolean,
    Float,
    Currency,
    BCD,        // scaled exact number, read as a floating-point value
    Date,
    Time,
    DateTime,
    Memo,       // text blob
    Blob,       // binary blob
    Graphic,    // picture blob
};

enum class FieldKind { Data, Calculated };

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

// What a dataset tells its data sources (and they their links).
enum class DataEvent {
    FieldChange,
    RecordChange,
    DataSetChange,
    DataSetScroll,
    LayoutChange,
    UpdateRecord,
    UpdateState,
    CheckBrowseMode,
    FocusControl,
};

} // namespace orv
