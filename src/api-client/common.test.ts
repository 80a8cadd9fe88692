import { describe, expect, it } from "vitest";
import { RequiredError } from "./base";
import { assertParamExists, serializeDataIfNeeded, setSearchParams, toPathString } from "./common";
import { Configuration } from "./configuration";

describe("query flattening", () => {
  it.each<[string, string, unknown[], string]>([
    [
      "nested members, arrays, skipped nulls",
      "/x",
      [{ a: 1, b: [1, 2], c: { d: "x", e: { f: true } }, n: null, u: undefined }],
      "/x?a=1&b=1&b=2&c.d=x&c.e.f=true",
    ],
    ["a later object appends to a name", "/x", [{ a: 1 }, { a: 2 }], "/x?a=1&a=2"],
    ["a name already in the URL is appended to", "/x?a=0&k=1", [{ a: 1 }], "/x?a=0&k=1&a=1"],
    ["form encoding", "/x", [{ q: "a b:c" }], "/x?q=a+b%3Ac"],
    ["nothing to add", "/x", [{}], "/x"],
  ])("%s", (_, path, objects, expected) => {
    const url = new URL(path, "https://example.com");
    setSearchParams(url, ...objects);
    expect(toPathString(url)).toBe(expected);
  });
});

describe("body serialisation", () => {
  const json = { headers: { "Content-Type": "application/json" } };
  const form = new FormData();

  it.each<[string, unknown, object, Configuration | undefined, unknown]>([
    ["a text unchanged", "raw", json, new Configuration(), "raw"],
    ["an empty text as empty", "", json, new Configuration(), ""],
    ["an object under a JSON type", { a: 1 }, json, new Configuration(), '{"a":1}'],
    ["an absent body under a JSON type", undefined, json, new Configuration(), "{}"],
    [
      "a JSON type with parameters",
      [1],
      { headers: { "content-type": "application/json; charset=utf-8" } },
      new Configuration(),
      "[1]",
    ],
    ["an object without a configuration", { a: 1 }, {}, undefined, '{"a":1}'],
    [
      "form data under a multipart type",
      form,
      { headers: { "Content-Type": "multipart/form-data" } },
      new Configuration(),
      form,
    ],
  ])("sends %s", (_, value, options, configuration, expected) => {
    expect(serializeDataIfNeeded(value, options, configuration)).toEqual(expected);
  });
});

describe("JSON media types", () => {
  it.each([
    ["application/json", true],
    ["application/json; charset=UTF-8", true],
    ["APPLICATION/JSON", true],
    ["application/vnd.api+json", true],
    ["application/json-patch+json", true],
    ["application/jsonp", false],
    ["text/json", false],
    ["multipart/form-data", false],
    ["", false],
  ])("%j is JSON: %s", (mime, expected) => {
    expect(new Configuration().isJsonMime(mime)).toBe(expected);
  });
});

describe("required parameters", () => {
  it.each([null, undefined])("reject %s with the operation and parameter named", (value) => {
    const call = () => assertParamExists("listThingsGet", "thingId", value);
    expect(call).toThrow(RequiredError);
    expect(call).toThrow(
      "Required parameter thingId was null or undefined when calling listThingsGet.",
    );
  });

  it.each([0, "", false])("accept %j", (value) => {
    expect(() => assertParamExists("listThingsGet", "thingId", value)).not.toThrow();
  });
});

it("copies the base options' headers into a fresh object", () => {
  const headers = { "X-Client": "pos" };
  const configuration = new Configuration({ baseOptions: { headers } });
  headers["X-Client"] = "changed";
  expect(configuration.baseOptions.headers).toEqual({ "X-Client": "pos" });
});
