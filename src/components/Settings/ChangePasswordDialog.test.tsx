import { act, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeCloud, type CloudReply, type FakeCloud } from "../../testing/fakeCloud";
import { ChangePasswordDialog } from "./ChangePasswordDialog";

let reply: CloudReply;
let cloud: FakeCloud;
const changed = vi.fn();

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "error").mockImplementation(() => {});
  localStorage.setItem("authToken", "tok-1");
  reply = { body: { message: "Password updated" } };
  cloud = installFakeCloud(() => reply);
  changed.mockReset();
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function Opener() {
  const [open, setOpen] = useState(true);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      <ChangePasswordDialog
        isOpen={open}
        onClose={() => setOpen(false)}
        onPasswordChanged={changed}
      />
    </>
  );
}

const input = (label: string) => screen.getByLabelText<HTMLInputElement>(label);

function fill(current: string, next: string, confirm = next) {
  fireEvent.change(input("Current Password"), { target: { value: current } });
  fireEvent.change(input("New Password"), { target: { value: next } });
  fireEvent.change(input("Confirm New Password"), { target: { value: confirm } });
}

async function submit() {
  fireEvent.click(screen.getByRole("button", { name: "Change Password" }));
  await act(() => vi.advanceTimersByTimeAsync(0));
}

describe("ChangePasswordDialog", () => {
  it("names the fields for password managers and shows a hidden one on request", () => {
    render(<Opener />);
    expect(input("Current Password")).toHaveAttribute("autocomplete", "current-password");
    expect(input("New Password")).toHaveAttribute("autocomplete", "new-password");
    expect(input("New Password")).toHaveAttribute("type", "password");
    fireEvent.click(screen.getByRole("button", { name: "Show New Password" }));
    expect(input("New Password")).toHaveAttribute("type", "text");
  });

  it.each([
    ["", "secret1", "secret1", "All fields are required"],
    ["old-pass", "secret1", "secret2", "New passwords do not match"],
    ["old-pass", "abcde", "abcde", "New password must be at least 6 characters"],
  ])("refuses %j / %j / %j with %s and sends nothing", async (current, next, confirm, message) => {
    render(<Opener />);
    fill(current, next, confirm);
    await submit();
    expect(screen.getByRole("alert")).toHaveTextContent(message);
    expect(cloud.requests()).toHaveLength(0);
  });

  it.each<[CloudReply, string]>([
    [{ status: 401, body: { detail: "Unauthorized" } }, "Current password is incorrect"],
    [{ status: 400, body: { detail: "Password too weak" } }, "Password too weak"],
  ])("shows the server's refusal and keeps the fields", async (answer, message) => {
    reply = answer;
    render(<Opener />);
    fill("wrong-pass", "secret1");
    await submit();
    expect(screen.getByRole("alert")).toHaveTextContent(message);
    expect(input("Current Password")).toHaveValue("wrong-pass");
    expect(screen.getByRole("button", { name: "Change Password" })).toBeEnabled();
  });

  it("closes 1500 ms after a change and reopens blank", async () => {
    render(<Opener />);
    fill("old-pass", "secret1");
    await submit();
    const put = cloud.requests()[0];
    expect(put.method).toBe("PUT");
    expect(JSON.parse(String(put.body))).toEqual({
      old_password: "old-pass",
      new_password: "secret1",
    });
    expect(screen.getByRole("status")).toHaveTextContent("Password changed successfully!");
    expect(input("Current Password")).toBeDisabled();

    await act(() => vi.advanceTimersByTimeAsync(1499));
    expect(changed).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(changed).toHaveBeenCalledOnce();
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();

    fireEvent.click(screen.getByRole("button", { name: "Open" }));
    expect(input("Current Password")).toHaveValue("");
    expect(input("New Password")).toHaveValue("");
    expect(screen.queryByRole("status")).not.toBeInTheDocument();
  });

  it("empties the fields and the error when closed from outside", async () => {
    render(<Opener />);
    fill("", "secret1");
    await submit();
    fireEvent.click(screen.getByRole("dialog").parentElement!);
    fireEvent.click(screen.getByRole("button", { name: "Open" }));
    expect(input("New Password")).toHaveValue("");
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
  });
});
