// Starts `lumarest-cli mcp` through the official MCP TypeScript SDK client, over
// a fresh ledger, and checks the handshake, the tool list and two tool calls.
//
//   node mcp_client_test.mjs PATH-TO-lumarest-cli
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

const cli = process.argv[2];
assert.ok(cli, "usage: node mcp_client_test.mjs PATH-TO-lumarest-cli");
const dataDir = mkdtempSync(join(tmpdir(), "lumarest-mcp-"));
const runCli = (...args) => execFileSync(cli, ["--data-dir", dataDir, ...args], { encoding: "utf8" });

try {
  runCli("account", "add", "--name", "Ahorros", "--balance", "250.00");
  runCli("tx", "add", "--type", "expense", "--amount", "12.50", "--account", "Ahorros",
    "--description", "Café", "--category", "food", "--date", "2025-03-07");

  const transport = new StdioClientTransport({ command: cli, args: ["--data-dir", dataDir, "mcp"], stderr: "inherit" });
  const client = new Client({ name: "lumarest-test", version: "1.0.0" });
  await client.connect(transport);
  assert.equal(client.getServerVersion().name, "lumarest");

  const { tools } = await client.listTools();
  assert.deepEqual(tools.map((t) => t.name), [
    "get_balance_overview", "get_monthly_summary", "get_category_spend", "get_recent_transactions",
    "get_debt_summary", "get_recurring_charges", "get_budget_status", "compare_months",
    "get_transactions_detail", "search_transactions",
  ]);
  assert.deepEqual(tools[7].inputSchema.required, ["month_a", "month_b"]);
  assert.match(tools[0].description, /^Retorna el balance total/);

  const summary = await client.callTool({ name: "get_monthly_summary", arguments: { month: "2025-03" } });
  assert.equal(summary.isError ?? false, false);
  assert.deepEqual(summary.content, [{
    type: "text",
    text: "{month: 2025-03, income: 0.0, expense: 12.5, balance: -12.5, by_category: {food: 12.5}}",
  }]);

  const refused = await client.callTool({ name: "search_transactions", arguments: { type: "Expense" } });
  assert.equal(refused.isError, true);
  assert.equal(refused.content[0].text, "Error: type inválido: Expense");

  await assert.rejects(client.callTool({ name: "get_weather", arguments: {} }), /Unknown tool: get_weather/);
  await client.ping();
  await client.close();
  console.log("mcp client test: ok");
} finally {
  rmSync(dataDir, { recursive: true, force: true });
}
