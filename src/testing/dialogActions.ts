// What a user does in a dialog under test, by role and label: press a named
// button (within a part of the page) and let the answers it awaits come in,
// or type into a labelled field.
import { act, fireEvent, within } from "@testing-library/react";

/** Lets the promises already settled reach the component. */
export const settle = () => act(() => Promise.resolve());

export const button = (name: string, scope: HTMLElement = document.body) =>
  within(scope).getByRole("button", { name });

export async function click(name: string, scope?: HTMLElement) {
  fireEvent.click(button(name, scope));
  await settle();
}

export const typeInto = (label: string, value: string, scope: HTMLElement = document.body) =>
  fireEvent.change(within(scope).getByLabelText(label), { target: { value } });
