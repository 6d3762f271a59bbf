#pragma once

// The operations the link runs on a reader or on the port, as the operator
// knows them; the window decides what each one shows.
enum class Operation {
    None,
    Scan,          // the interface search on the ports
    Search,        // the reader search ("Check VEK status")
    ReadCards,
    ReadFunctions,
    GetParameters,
    SetParameters,
    WriteCard,     // one slot: "Change card"
    DeleteCard,    // one slot erased
    UpdateCards,   // every slot marked for change
};
