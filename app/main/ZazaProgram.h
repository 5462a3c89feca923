#pragma once

// What the desktop program is called and which module it is in the product family.
namespace ZazaProgram {

// The application title: the display name of this program in the product table, which the
// sibling programs' menu looks for, and the caption of the program's plain messages.
inline constexpr char16_t ApplicationTitle[] = u"Orv Protocolo";

// The program's row in table MODULO.
inline constexpr int ModuleId = 10;

// The maker's web site (support, suggestion and home pages) and its systems server (the
// page for extra services; the update feed's server is OrvUpdateServerAddress). Names under
// ".example", which resolve nowhere, until the maker's own are set.
inline constexpr char16_t MakerWebSite[] = u"www.orvsolucoes.example";
inline constexpr char16_t MakerSystemsServer[] = u"sistemas.orvsolucoes.example";
// The maker's application server: the route page of the workspace (over TLS; the courier
// position page lies on the systems server, unencrypted).
inline constexpr char16_t MakerApplicationServer[] = u"app.orvsolucoes.example";

} // namespace ZazaProgram
