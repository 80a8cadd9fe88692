import axios, { AxiosError } from "axios";
import { describe, expect, it } from "vitest";
import { errorText, type ErrorTextOptions } from "./errorText";

describe("errorText reading an answer body", () => {
  const answered = (data: unknown) =>
    new AxiosError(
      "Request failed with status 500",
      "ERR_BAD_RESPONSE",
      undefined,
      {},
      {
        data,
        status: 500,
        statusText: "Error",
        headers: {},
        config: { headers: new axios.AxiosHeaders() },
      },
    );

  it.each<[string, unknown, ("detail" | "message")[] | undefined, string]>([
    ["detail before message", answered({ detail: "D", message: "M" }), undefined, "D"],
    ["message without detail", answered({ message: "M" }), undefined, "M"],
    ["message after an empty detail", answered({ detail: "", message: "M" }), undefined, "M"],
    ["no text in a list detail", answered({ detail: [{ msg: "x" }] }), undefined, "fallback"],
    ["no body", answered(""), undefined, "fallback"],
    ["no answer", new AxiosError("Network Error", "ERR_NETWORK"), undefined, "fallback"],
    ["not a request failure", new Error("boom"), undefined, "fallback"],
    ["only the fields asked for", answered({ detail: "D", message: "M" }), ["message"], "M"],
  ])("%s", (_, error, fields, expected) => {
    const answer = fields ?? ["detail", "message"];
    expect(errorText(error, "fallback", { answer, own: false })).toBe(expected);
  });
});

describe("errorText reading the failure's own text", () => {
  const answered = new AxiosError(
    "Request failed with status 500",
    "ERR_BAD_RESPONSE",
    undefined,
    {},
    {
      data: { detail: "D" },
      status: 500,
      statusText: "Error",
      headers: {},
      config: { headers: new axios.AxiosHeaders() },
    },
  );

  it.each<[string, unknown, ErrorTextOptions | undefined, string]>([
    ["an Error's message", new Error("boom"), undefined, "boom"],
    ["an Error's empty message as it is", new Error(""), undefined, ""],
    ["an empty message falls back with nonEmpty", new Error(""), { nonEmpty: true }, "fallback"],
    ["a thrown text is not a message by default", "bare", undefined, "fallback"],
    ["a thrown text with strings", "bare", { strings: true }, "bare"],
    [
      "an empty thrown text with strings and nonEmpty",
      "",
      { strings: true, nonEmpty: true },
      "fallback",
    ],
    ["neither an Error nor a text", { code: 1 }, { strings: true }, "fallback"],
    ["another object's message with objects", { message: "M" }, { objects: true }, "M"],
    ["another object's message is not read by default", { message: "M" }, undefined, "fallback"],
    ["an object without a text message", { message: 3 }, { objects: true }, "fallback"],
    [
      "the transport's text without answer members",
      answered,
      undefined,
      "Request failed with status 500",
    ],
    ["the answer before the own text", answered, { answer: ["detail"] }, "D"],
    [
      "the own text after a missing member",
      answered,
      { answer: ["message"] },
      "Request failed with status 500",
    ],
  ])("%s", (_, error, options, expected) => {
    expect(errorText(error, "fallback", options)).toBe(expected);
  });
});
