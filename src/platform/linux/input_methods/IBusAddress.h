#pragma once

#include <QString>

// Where IBus's own bus listens. ibus-daemon writes its address to a file named after the machine and
// the display, which $IBUS_ADDRESS overrides.
namespace IBusAddress {

// $IBUS_ADDRESS_FILE, else $XDG_CONFIG_HOME/ibus/bus/<machine id>-<host>-<display number>.
QString addressFilePath();
// $IBUS_ADDRESS, else the IBUS_ADDRESS= line of the address file; empty when neither says.
QString find();

} // namespace IBusAddress
