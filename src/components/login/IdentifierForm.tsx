// The first login step: an e-mail address or phone number. Continue is
// enabled only for a valid value; `onContinue` may answer with a message
// for the field, such as an unknown account.
import { zodResolver } from "@hookform/resolvers/zod";
import { useEffect } from "react";
import { useForm } from "react-hook-form";
import { ErrorLine, FieldMessageLine, SubmitButton } from "./LoginFormParts";
import {
  identifierSchema,
  type FieldMessage,
  type IdentifierInput,
} from "../../domain/login/loginFormRules";

export function IdentifierForm({
  initial,
  busy,
  error,
  onContinue,
}: {
  initial: string;
  busy: boolean;
  error: string;
  onContinue: (identifier: string) => Promise<FieldMessage>;
}) {
  const {
    register,
    handleSubmit,
    setError,
    trigger,
    formState: { errors, isValid },
  } = useForm<IdentifierInput>({
    resolver: zodResolver(identifierSchema),
    mode: "onTouched",
    defaultValues: { identifier: initial },
  });

  // A remembered identifier is checked at once so that Continue is ready.
  useEffect(() => {
    if (initial !== "") void trigger("identifier");
  }, [initial, trigger]);

  const submit = handleSubmit(async ({ identifier }) => {
    const message = await onContinue(identifier);
    if (message) setError("identifier", { type: "server", message });
  });

  const message = errors.identifier?.message;
  return (
    <form className="login-form" onSubmit={submit} noValidate>
      <fieldset className="login-form__fields" disabled={busy}>
        <div className="login-field">
          <input
            className="login-input"
            type="text"
            aria-label="Email or phone number"
            placeholder="Enter your email or phone number"
            autoComplete="username"
            autoFocus
            aria-invalid={message ? true : undefined}
            aria-describedby={message ? "login-identifier-message" : undefined}
            {...register("identifier")}
          />
          <FieldMessageLine id="login-identifier-message" text={message} />
        </div>
        <ErrorLine text={error} />
        <SubmitButton label="Continue" busy={busy} disabled={busy || !isValid} />
      </fieldset>
    </form>
  );
}
