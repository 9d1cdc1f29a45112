#include "devserver/state/DevSchema.h"

namespace devserver {
namespace {

// Charge orders, rebates, redeemed codes and black-market offers.
AreaSchema ShopTables() {
    return {"shop",
            {SchemaStatements({
                "CREATE TABLE IF NOT EXISTS charge_orders (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                "account INTEGER NOT NULL, good INTEGER NOT NULL, price INTEGER NOT NULL, paid "
                "INTEGER NOT NULL)",
                "CREATE TABLE IF NOT EXISTS rebates (account INTEGER PRIMARY KEY)",
                // Codes taken before redemption counted per character were marked by account.
                "CREATE TABLE IF NOT EXISTS cdkeys_used (account INTEGER NOT NULL, code TEXT NOT "
                "NULL, PRIMARY KEY (account, code))",
                "CREATE TABLE IF NOT EXISTS cdkeys_redeemed (character INTEGER NOT NULL, code "
                "TEXT NOT NULL, PRIMARY KEY (character, code))",
                "CREATE TABLE IF NOT EXISTS black_market_offers (character INTEGER PRIMARY KEY, "
                "offer BLOB NOT NULL)",
            })}};
}

}  // namespace

DEVSERVER_SCHEMA(ShopTables());

}  // namespace devserver
