import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import ts from "typescript";
import { describe, expect, it } from "vitest";

const COMMANDS_TS = resolve(__dirname, "commands.ts");
const COMMAND_TABLE = resolve(__dirname, "../../../native/src/bridge/command_table.cpp");

/** The command names of the page's typed map, the `Commands` interface. */
function pageCommands(): string[] {
  const source = ts.createSourceFile(
    COMMANDS_TS,
    readFileSync(COMMANDS_TS, "utf8"),
    ts.ScriptTarget.Latest,
  );
  const map = source.statements.find(
    (s): s is ts.InterfaceDeclaration => ts.isInterfaceDeclaration(s) && s.name.text === "Commands",
  );
  if (!map) throw new Error("commands.ts declares no Commands interface");
  return map.members.map((m) => (m.name as ts.Identifier).text);
}

/** The command names of the host's table: each row opens `{"name", Run::…`. */
function hostCommands(): string[] {
  const table = readFileSync(COMMAND_TABLE, "utf8");
  return [...table.matchAll(/\{"([a-z0-9_]+)",\s*Run::(?:task|dispatch)\b/g)].map((m) => m[1]);
}

describe("the page's command map", () => {
  it("names exactly the commands of the host's table", () => {
    const host = hostCommands();
    // A table the pattern no longer reads would make the check vacuous.
    expect(host.length).toBeGreaterThan(60);
    expect([...pageCommands()].sort()).toEqual([...host].sort());
  });
});
