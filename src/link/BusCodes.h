#pragma once
#include <QtGlobal>

// Command codes, memory locations and payloads of both buses.

inline constexpr char SOH = '\x01';
inline constexpr char EOT = '\x04';

// HLM:BUS commands
inline constexpr qint64 HlmInitCode = 0x580B;
inline constexpr qint64 HlmSearchCode = 0x5200;
inline constexpr qint64 HlmResetCode = 0x5100;

// HLM:BUS memory access: a page select (with the reader's serial number), an
// optional sub-page select, then 4-byte reads at 8400 + offset and 2-byte
// writes at 8200 + offset inside the selected 256-byte page.
inline constexpr qint64 PageCodeBase = 0x810;
inline constexpr qint64 LastPageCode = 0x81F;
inline constexpr qint64 SubPageCodeBase = 0x8110;
inline constexpr qint64 ReadLocBase = 0x8402;
inline constexpr qint64 PageEndLoc = 0x8502;
inline constexpr qint64 WriteLocOffset = 0x202;

// M:BUS memory address of card slot 1.
inline constexpr qint64 MbusCardBase = 0x100;

// Interface search frames; the only frames without a space after SOH.
inline constexpr char SearchInterfaceHlm[] = "\x01.3F\x04";
inline constexpr char SearchInterfaceMbus[] = "\x01-\x04";

inline constexpr char MbusSearchPayload[] = "0400000B020103080000FE0000000000";
inline constexpr char MbusVersionPayload[] = "040000010D00";
inline constexpr char MbusCardCountPayload[] = "0C000001C800";
inline constexpr char MbusResetPayload[] = "020000010000";
